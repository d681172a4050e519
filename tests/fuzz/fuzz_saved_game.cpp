// SPDX-License-Identifier: MIT
// Any bytes as the state file's text, through the reader alone: the record it gives start-up
// keeps only what a start may keep, and a whole game only when every line of the file is
// usable. The reader faces players' damaged files, so it gets the fastest target of all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "state/choices.h"

namespace tesselka::fuzz {
namespace {

void RequireKeepsOnlyWhatComesBeforeTheDamage(const SavedGame& g, const StateFileReading& r) {
  Require(!g.WindowTop || g.WindowLeft, "a top kept without its left");
  Require(!g.CellSize || g.WindowTop, "a cell size kept without the window's place");
  Require(!g.MouseConfig || g.CellSize, "a mouse text kept without the cell size");
  Require(!g.Whole || g.MouseConfig, "a whole game without its mouse text");
  Require(!g.Whole || r.Complete(), "a whole game from an incomplete file");
  if (g.CellSize)
    Require(*g.CellSize >= kMinCellSize && *g.CellSize <= kMaxCellSize, "cell size not clamped",
            std::to_string(*g.CellSize));
  if (g.WindowLeft) Require(*g.WindowLeft == r.Data.WindowLeft, "left not as read");
  if (g.WindowTop) Require(*g.WindowTop == r.Data.WindowTop, "top not as read");
  if (g.MouseConfig) Require(*g.MouseConfig == r.Data.MouseConfig, "mouse text not as read");
}

void RequireWholeIsUsable(const SavedGame& g, const StateFileReading& r) {
  const bool usable = r.Complete() && HasEntry(kTypeNames, r.Data.TypeIndex) &&
                      HasEntry(kPieceCodes, r.Data.PieceIndex) &&
                      HasEntry(kLevels, r.Data.LevelIndex);
  Require(g.Whole.has_value() == usable, "a usable file not taken whole, or the reverse");
  if (!g.Whole) return;
  Require(*g.Whole == r.Data, "the whole game is not the file's");
  int tiles = 0;
  for (const auto& row : g.Whole->BoardColor)
    for (int16_t c : row) {
      Require(c >= kBlocked && c <= kMaxColors, "board colour out of -1..18");
      tiles += c > 0;
    }
  for (const auto& row : g.Whole->BoardLinks)
    for (int16_t m : row) Require(m >= 0 && m <= 15, "link mask out of 0..15");
  Require(tiles <= kMaxTiles, "more tiles than the hold can carry");
}

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tesselka;
  using namespace tesselka::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SavedGame g = ReadSavedGame(text);
  const StateFileReading r = ParseStateFile(text);
  RequireKeepsOnlyWhatComesBeforeTheDamage(g, r);
  RequireWholeIsUsable(g, r);
  // What a whole game's text says is what the next reading gives back.
  if (g.Whole) {
    const std::string again = FormatStateFile(*g.Whole);
    Require(ReadSavedGame(again) == g, "a whole game does not read back alike");
  }
  return 0;
}
