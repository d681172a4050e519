// SPDX-License-Identifier: MIT
// Drawing the board into the board surface: tiles, the black play area, the background
// pattern, the held tile and the result banner.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "assets/sheet_art.h"
#include "display/banner.h"
#include "display/sheets.h"
#include "platform/canvas.h"
#include "platform/drawing.h"
#include "state/game.h"
#include "state/key_cursor.h"

namespace tesselka {

class BoardView : public Screen {
 public:
  BoardView(Game& game, Canvas& canvas, Pictures& pictures)
      : game_(game), canvas_(canvas), pictures_(pictures) {
    ForgetShown();
  }

  void PaintBoard() override;
  void RepaintChanged() override;
  void DrawCell(int x, int y) override;
  void ShowCluster(int cx, int cy) override;
  void DrawHeldTile(double x, double y) override;
  void TickBanner() override;

  // Each colour's symbol on every tile drawn from now on: board cells, the held tile and a
  // cluster shown under the pointer. The banner keeps its plain tiles. The caller repaints.
  void SetSymbols(bool on) { symbols_ = on; }
  bool Symbols() const { return symbols_; }

  // The keyboard cursor, drawn over its cell while shown; unset, nothing is drawn for it.
  const KeyCursor* Cursor = nullptr;

  // Draws again, into `to`, what the canvas shows now within `area` (screen pixels), at the
  // canvas's ratio: the pixels the drawing calls have left there, from what the view
  // remembers of them rather than from a picture. The window paints with it; a canvas that
  // keeps no pixels then serves only to tell what changed.
  void Redraw(Drawing& to, const PixelRect& area);

 private:
  // Tiles of one size in screen pixels, made once per tile: every cell then costs one
  // unscaled copy, which keeps a full repaint close to the cost of copying its bytes.
  // A size's tiles take their memory with the first of them: most of the five caches stay
  // unused for a whole game.
  struct TileCache {
    struct Made {
      std::array<PixelImage, std::size_t{kMaxColors} * 16> Plain, Symbol;  // row = colour - 1
      std::array<TileRelief, 16> Reliefs;                                  // by link mask
    };
    int Width = 0, Height = 0;
    bool FromSheet = false;  // scaled from the 16-pixel tile (ratio 1), not drawn at the size
    std::unique_ptr<Made> Tiles;
    uint64_t Used = 0;
  };
  TileCache& CacheFor(int width, int height, bool fromSheet);
  // The tile of that size in screen pixels: at ratio 1 the source's tile scaled to it,
  // otherwise the art drawn at it; with its colour's symbol if asked. None where the source
  // has no such tile.
  const PixelImage* Tile(int16_t color, int16_t links, int width, int height, bool symbol);
  const PixelImage& PatternBlock(int type);
  // True when it drew: a tile that cannot be drawn leaves the pixels as they are.
  bool DrawTile(Drawing& to, int16_t color, int16_t links, const PixelRect& at, bool symbols);
  void DrawCellPixels(int x, int y);
  void DrawBannerTiles();
  void DrawBannerTiles(Drawing& to, const std::vector<BannerTile>& tiles);
  void DrawBannerTile(Drawing& to, const BannerTile& t);

  // What a cell shows as last drawn, enough to draw it again. Kind is what lies at the
  // bottom: a tile, the black of the play area or of a new image, or a pattern; a cell drawn
  // with nothing (a missing picture) keeps the kind it had.
  struct ShownCell {
    enum class Kind : uint8_t { Black, Tile, Pattern };
    Kind Bottom = Kind::Black;
    bool Symbols = false;  // the tile's symbol
    int16_t Color = 0, Links = 0, Pattern = 0;
    bool SeeThrough = false;  // a refused keyboard hold's tile shown through, at half strength
    bool HoldSymbols = false;
    int16_t HoldColor = 0, HoldLinks = 0;
    bool Ring = false, RingRefused = false;  // the keyboard cursor's outline
  };
  // Drawn over the cells after them: the held tile, the cursor over it, the banner. Each is
  // shown only on the cells not drawn again since.
  struct Overdraw {
    enum class Kind : uint8_t { Held, Ring, Banner };
    Kind What = Kind::Held;
    PixelRect At;                                             // the held tile's rectangle
    int16_t Color = 0, Links = 0;                             // the held tile
    bool Symbols = false;                                     // the held tile's symbol
    int X = 0, Y = 0;                                         // the ring's cell
    bool Refused = false;                                     // the ring's look
    std::vector<BannerTile> Tiles;                            // the banner's
    std::bitset<std::size_t{kBoardSize} * kBoardSize> Cells;  // cells it still lies on
    std::bitset<std::size_t{kBoardSize} * kBoardSize> All;    // cells it was drawn on
  };
  // Draws the bottom of a cell as `c` has it, the cell's rectangle moved by -(ox, oy).
  bool DrawBottom(Drawing& to, int x, int y, const ShownCell& c, int ox, int oy);
  void DrawShownCell(Drawing& to, int x, int y, const ShownCell& c);
  void DrawOverdraw(Drawing& to, const Overdraw& o, const PixelRect& clip);
  std::bitset<std::size_t{kBoardSize} * kBoardSize> CellsUnder(const PixelRect& r) const;
  void CellDrawn(int x, int y);  // the overdraws leave the cell
  void ResetShownPicture();      // a new black image

  // Screen pixels: where board pixel p falls, and the rectangle of cell (x, y). Cells of a
  // fractional ratio differ by a pixel at most, so that cells meet with no gap or overlap.
  int Dev(int p) const { return ToDevice(p, canvas_.Ratio()); }
  PixelRect CellRect(int x, int y) const;
  int CellAtDevice(int p) const;

  // What DrawCell would put on cell (x, y) now, as one number: equal numbers mean equal
  // pixels at the same cell size.
  uint32_t CellLook(int x, int y) const;
  uint32_t CellPicture(int x, int y) const;  // the look without the keyboard cursor
  // The tile cell (x, y) shows: the held cluster's where it is previewed, else the board's.
  struct CellTile {
    int16_t Color, Links;
  };
  CellTile TileOn(int x, int y) const;
  bool CursorOn(int x, int y) const;
  // The held tile shown through over cell (x, y): the keyboard's hold where Space would be
  // refused, whose tiles would hide the cells' own.
  std::optional<GroupTile> RefusedHoldOn(int x, int y) const;
  // Before drawing: forgets what the image shows if anyone else has drawn on it since, or
  // the cell size has changed. After drawing: notes that the image is as this view left it.
  void TakeOverCanvas();
  void CanvasIsOurs() { revision_ = canvas_.Revision(); }
  void ForgetShown() { shown_.fill(kUnknownLook); }
  // Forgets the cells under a rectangle of screen pixels.
  void ForgetCellsUnder(const PixelRect& r);

  static constexpr uint32_t kUnknownLook = 0xFFFFFFFFu;
  void DrawCursor();
  void DrawCursorAt(Drawing& to, int x, int y, bool refused);
  bool CursorRefused() const;

  Game& game_;
  // Drawn at the canvas's ratio of screen pixels to board pixels, set by whoever sizes it: at
  // 1 every picture is copied from the source's tiles and pattern blocks; above 1 the same art is
  // drawn straight at the screen's pixels, so the board is as sharp as the text beside it.
  Canvas& canvas_;
  Pictures& pictures_;
  // Cells (up to four shapes at a fractional ratio) and the banner's tiles.
  std::array<TileCache, 5> tiles_;
  uint64_t tileUses_ = 0;
  PixelImage pattern_;  // the chosen pattern at the screen's pixels, ratio above 1 only
  int patternType_ = -1, patternUnit_ = 0, patternSize_ = 0;
  bool symbols_ = false;
  // The look of each cell as last drawn by this view, kUnknownLook where something else has
  // drawn over it since (the held tile, the banner) or nothing is known.
  std::array<uint32_t, std::size_t{kBoardSize} * kBoardSize> shown_{};
  uint64_t revision_ = 0;  // the canvas's revision when this view last drew
  int shownSize_ = 0;      // the cell size shown_ belongs to
  // While a cluster is previewed: for each cell, 1 + the index of the held tile laid on it in
  // the hold's group, 0 for none.
  std::array<uint8_t, std::size_t{kBoardSize} * kBoardSize> preview_{};
  bool previewing_ = false;
  // What the canvas shows, without its pixels: each cell, then what lies over them in the
  // order it was drawn.
  std::array<ShownCell, std::size_t{kBoardSize} * kBoardSize> cells_{};
  std::vector<Overdraw> over_;
};

}  // namespace tesselka
