// SPDX-License-Identifier: MIT
// The animated result banner, built from 16-pixel tiles above the play area.
#pragma once

#include <string_view>
#include <vector>

#include "display/sheets.h"
#include "platform/drawing.h"
#include "state/game_state.h"
#include "state/random.h"

namespace tesselka {

// Four comma-terminated parts of equal length: a colour slot per column, then three rows of
// tile codes (code - 65 is a link mask; "@" leaves the position empty).
inline constexpr std::string_view kBannerValid =
    "001122334456,DEC@DEDGDECC,K@K@LELOK@II,JEJEJEIII@AA,";
inline constexpr std::string_view kBannerSolved =
    "0011223344556667,DGDEDEDEDEDEBHEC,LMLEK@LELEK@@K@I,I@JEI@I@JEJE@I@A,";

// The twelve hues in order round the colour wheel, as tile-sheet rows (code - 65).
inline constexpr std::string_view kHueOrder = "AGDHBIEJCKFL";

// Fills the result-1 wave at start-up; a draw that repeats the draw before it becomes 17.
void SeedWaveColors(BannerState& b, Random& rng);

// One step of the animation: the result-1 wave moves one column on, the result-2 hues turn.
void AdvanceBanner(GameState& s, Random& rng);

// One tile of the banner: its top-left corner in board pixels, its tile-sheet row (colour
// - 1) and its link mask. The banner's tiles are always 16 board pixels across.
struct BannerTile {
  int X = 0, Y = 0, Row = 0, Mask = 0;
};
// The banner's tiles for the current result, in drawing order.
std::vector<BannerTile> BannerTiles(const GameState& s);

// Overdraws the banner at its place for the current result, without erasing anything.
void DrawBanner(const GameState& s, Drawing& canvas, Pictures& pictures);
// One of its tiles, from the 16-pixel tile of its colour and mask.
void DrawBannerTile(const BannerTile& t, Drawing& canvas, Pictures& pictures);

// Where column 1 of the banner would start if it had index 0, and its top, in pixels.
struct BannerOrigin {
  int X = 0, Y = 0;
};
BannerOrigin BannerOriginFor(const GameState& s, std::string_view text);

}  // namespace tesselka
