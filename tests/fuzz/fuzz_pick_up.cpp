// SPDX-License-Identifier: MIT
// Presses, moves and releases on any board, with any mouse text. The board need not be one a
// puzzle makes: every colour and mask anywhere, and more tiles than the hold can carry, as a
// hand-edited board might have. Whatever happens, the tiles on the board and in the hand stay
// the same tiles, and the hold stays within its capacity.
//
// Input layout (all of it optional; missing bytes read as zero):
//   byte 0        cell size 16 + b % 33
//   bytes 1, 2    a tile every cell starts with: colour b1 % 19 (0 leaves the board empty),
//                 mask b2 % 16
//   byte 3        n, then n entries of 3 bytes: cell index y * 16 + x, colour % 19, mask % 16
//   next byte     L, then L bytes of mouse configuration text
//   the rest      events of 5 bytes: kind, then x and y as little-endian signed 16-bit numbers
//                 in quarter pixels (so whole pixels repeat exactly, as a second press needs)
//   kind          bits 0-2 what: 0 press; 1 move; 2 release; 3 the second press, at the first
//                 one's place; 4 a new cell size, 16 + (x's 16 bits read unsigned) % 33, as
//                 resizing the window while tiles are held does; 5 repaint and grade the
//                 board; 6 close the game (the state file written then must hold every tile);
//                 7 far: x * 65536 + (y's 16 bits read unsigned), a whole 32-bit number, is
//                 added to the next event's x (bit 3 clear) or y (bit 3 set), which reaches
//                 pointer positions around the ends of the int range
//                 bits 3-4 button 1, 2, 4 or 0; bits 5-7 modifiers 0..7
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "persist/files/file_io.h"
#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"

namespace tesselka::fuzz {
namespace {

void BuildBoard(GameState& s, Reader& in) {
  const int fillColor = in.Byte() % (kMaxColors + 1);
  const int fillLinks = in.Byte() % 16;
  for (auto& row : s.BoardColor) row.fill(static_cast<int16_t>(fillColor));
  for (auto& row : s.BoardLinks) row.fill(static_cast<int16_t>(fillColor ? fillLinks : 0));
  const int n = in.Byte();
  for (int i = 0; i < n; ++i) {
    const int cell = in.Byte();
    const int color = in.Byte() % (kMaxColors + 1);
    const int links = in.Byte() % 16;
    s.BoardColor[cell / kBoardSize][cell % kBoardSize] = static_cast<int16_t>(color);
    s.BoardLinks[cell / kBoardSize][cell % kBoardSize] = static_cast<int16_t>(color ? links : 0);
  }
}

// No two held tiles share a place in the cluster, or a drop would lay one over the other.
void RequireDistinctOffsets(const HoldState& h) {
  if (h.DragState <= 0) return;
  std::array<std::array<bool, 2 * kBoardSize>, 2 * kBoardSize> seen{};
  Require(h.DragGroup[0].DX == 0 && h.DragGroup[0].DY == 0, "cluster anchor is not at 0, 0");
  for (int i = 0; i <= h.DragState; ++i) {
    const GroupTile& t = h.DragGroup[static_cast<size_t>(i)];
    Require(t.DX > -kBoardSize && t.DX < kBoardSize && t.DY > -kBoardSize && t.DY < kBoardSize,
            "cluster offset beyond the board");
    bool& cell =
        seen[static_cast<size_t>(t.DY + kBoardSize)][static_cast<size_t>(t.DX + kBoardSize)];
    Require(!cell, "two held tiles at one place", std::to_string(i));
    cell = true;
  }
}

void RequireBoardValues(const GameState& s) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      Require(s.BoardColor[y][x] >= 0 && s.BoardColor[y][x] <= kMaxColors &&
                  s.BoardLinks[y][x] >= 0 && s.BoardLinks[y][x] <= 15,
              "board cell out of range");
}

ScratchFile& StateFile() {
  static ScratchFile f("fuzz-pick-up");
  return f;
}

// Closing puts anything held back and writes the file; the next start reads exactly that
// board, so every tile must be in it.
void CloseGame(DrawnGame& d, const TileCount& tiles) {
  Require(SaveState(d.game, d.host, StateFile().Path()), "SaveState failed");
  Require(d.game.State.Hold.DragState == 0, "closing left tiles in the hand");
  std::string text;
  Require(ReadWholeFile(StateFile().Path(), text), "saved file unreadable");
  // A board beyond the hold's capacity is refused on reading by design, and a mouse text
  // with a line break (which no editor or file can give the game) splits its line.
  if (tiles.Total() > kMaxTiles || d.game.State.MouseConfig.find('\n') != std::string::npos) return;
  const StateFileReading r = ParseStateFile(text);
  Require(r.Complete(), "saved file incomplete at line", std::to_string(r.LinesRead + 1));
  const TileCount saved = BoardTiles(r.Data.BoardColor, r.Data.BoardLinks);
  Require(saved == tiles, "saved file lost tiles", tiles.Describe() + " -> " + saved.Describe());
}

constexpr std::array<int, 4> kButtons = {kButtonLeft, kButtonRight, kButtonMiddle, 0};

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tesselka;
  using namespace tesselka::fuzz;
  Reader in(data, size);
  static DrawnGame d(1);
  d.Restart(1);
  GameState& s = d.game.State;
  s.CellSize = static_cast<int16_t>(kMinCellSize + in.Byte() % (kMaxCellSize - kMinCellSize + 1));
  SetArea(s);
  BuildBoard(s, in);
  s.MouseConfig = in.Text(in.Byte());
  const TileCount tiles = AllTiles(s);
  d.host.FitWindow();  // sizes the canvas to the board and paints it
  double pendingX = 0, pendingY = 0;
  while (in.More()) {
    const uint8_t kind = in.Byte();
    const int16_t rawX = in.Int16(), rawY = in.Int16();
    const double x = pendingX + rawX / 4.0, y = pendingY + rawY / 4.0;
    if ((kind & 7) != 7) pendingX = pendingY = 0;
    const int button = kButtons[(kind >> 3) & 3];
    const int shift = kind >> 5;
    switch (kind & 7) {
      case 0:
        PickUp(d.game, button, shift, x, y);
        break;
      case 1:
        DragMove(d.game, button, shift, x, y);
        break;
      case 2:
        Drop(d.game, button, shift, x, y);
        break;
      case 3:
        PickUp(d.game, button, shift, s.Hold.DownX, s.Hold.DownY);
        break;
      case 4:
        s.CellSize = static_cast<int16_t>(kMinCellSize + static_cast<uint16_t>(rawX) % 33);
        d.host.FitWindow();
        break;
      case 5:
        d.game.View->PaintBoard();
        GradeBoard(s);
        break;
      case 6:
        CloseGame(d, tiles);
        break;
      default:
        (kind & 8 ? pendingY : pendingX) = rawX * 65536.0 + static_cast<uint16_t>(rawY);
        continue;  // a part of the next event, not an event: nothing to check yet
    }
    RequireHoldWellFormed(s.Hold);
    RequireDistinctOffsets(s.Hold);
    RequireBoardValues(s);
    const TileCount now = AllTiles(s);
    Require(now == tiles, "tiles not conserved", tiles.Describe() + " -> " + now.Describe());
  }
  return 0;
}
