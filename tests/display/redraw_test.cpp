// SPDX-License-Identifier: MIT
// The window keeps no picture of the board: it paints any part of it from what the view
// remembers of its drawing. Whatever any play leaves on a canvas that keeps its pixels, the
// view must draw again exactly, whole or in part, at every screen ratio.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "drawing_fixtures.h"
#include "generator/new_puzzle.h"
#include "play/drag_drop.h"
#include "play/keyboard_play.h"
#include "play/pick_up.h"
#include "state/key_cursor.h"

namespace tesselka {
namespace {

// Plays seeded random events on one board. Its canvas keeps pixels and is the reference that
// Redraw must match after each event. The pointer (x_, y_) carries over between steps: a pick-up
// places it, a drag moves it, and a drop uses it where it is.
class RandomPlay {
 public:
  // The state is set first and Resize comes last, so the first painting already has the puzzle,
  // the cursor and the ratio. A 34-pixel cell at ratio 1.25 spans 42.5 canvas pixels, the one
  // pairing here where cells are not whole pixels.
  RandomPlay(uint64_t seed, double ratio) : board_(32, seed), rng_(seed * 7919 + 3), ratio_(ratio) {
    GameState& s = board_.game.State;
    s.CellSize = static_cast<int16_t>(Pick({16, 24, 32, 34, 48}));
    s.Level = static_cast<int16_t>(Pick({4, 6, 8, 10}));
    s.BackType = static_cast<int16_t>(Int(0, kPatternCount - 1));
    NewPuzzle(board_.game);
    if (Int(0, 1)) {
      s.BoardColor = s.SolColor;
      s.BoardLinks = s.SolLinks;
    }
    board_.view.Cursor = &cursor_;
    Resize(s.CellSize);
  }

  // Stops at the first difference and reports it with the latest events. Both redraws go to
  // canvases of their own, so checking never alters the reference.
  testing::AssertionResult Run(int events) {
    for (int i = 0; i < events; ++i) {
      log_ += Step() + "\n";
      const PixelImage& want = board_.canvas.Image();
      // Whole, into a new image.
      Canvas whole;
      whole.Resize(board_.canvas.LogicalWidth(), board_.canvas.LogicalHeight(), ratio_);
      // The rectangle is in canvas pixels, not logical ones: a 512-pixel board at ratio 1.5 is 768
      // wide.
      board_.view.Redraw(whole, {0, 0, whole.Width(), whole.Height()});
      if (std::string d = FirstDifference(whole.Image(), want); !d.empty())
        return testing::AssertionFailure() << "whole, after event " << i << ": " << d << "\n"
                                           << Tail();
      // A part of it over anything else: the rest is left alone, the part drawn again.
      Canvas part;
      part.Resize(board_.canvas.LogicalWidth(), board_.canvas.LogicalHeight(), ratio_);
      part.Copy(want, 0, 0, want.Width(), want.Height(), 0, 0, want.Width(), want.Height());
      const int w = want.Width();
      // The width serves for both axes because the board is square. The rectangle may run past the
      // right or bottom edge: with w = 512 it can start at 511 and be 192 wide. Braces fix the
      // order of the four draws, which keeps a seed repeatable.
      const PixelRect r{Int(0, w - 1), Int(0, w - 1), Int(1, 3 * w / 8), Int(1, 3 * w / 8)};
      // Magenta makes every pixel that Redraw fails to cover show up as a difference.
      part.Fill(r, Rgb(0xFF00FF));
      board_.view.Redraw(part, r);
      if (std::string d = FirstDifference(part.Image(), want); !d.empty())
        return testing::AssertionFailure()
               << "the part (" << r.X << ", " << r.Y << ", " << r.W << ", " << r.H
               << "), after event " << i << ": " << d << "\n"
               << Tail();
    }
    return testing::AssertionSuccess();
  }

 private:
  // Both ends are included. Every call advances the one generator, so adding or reordering calls
  // changes all later events of a seed.
  int Int(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }
  int Pick(std::initializer_list<int> v) {
    return *(v.begin() + Int(0, static_cast<int>(v.size()) - 1));
  }
  // The cut is by characters, so the first line shown may be incomplete.
  std::string Tail() const {
    const size_t from = log_.size() > 1500 ? log_.size() - 1500 : 0;
    return "last events:\n" + log_.substr(from);
  }
  void Resize(int size) {
    board_.game.State.CellSize = static_cast<int16_t>(size);
    board_.canvas.Resize(kBoardSize * size, kBoardSize * size, ratio_);
    board_.view.PaintBoard();
  }

  // One draw from 0 to 99 chooses the event through rising limits. While something is held, 0 to
  // 44 drag and 45 to 54 press again; with nothing held, 0 to 54 all press.
  std::string Step() {
    Game& g = board_.game;
    GameState& s = g.State;
    const int S = s.CellSize;
    std::ostringstream text;
    const int pick = Int(0, 99);
    if (s.Hold.DragState != 0 && pick < 45) {
      // One move in ten jumps, possibly up to two cells outside the board; the others are small
      // steps, sometimes with half a pixel added.
      if (Int(0, 9) == 0) {
        x_ = Int(-2, 17) * S + Int(0, S);
        y_ = Int(-2, 17) * S + Int(0, S);
      } else {
        x_ += Int(-9, 9) + (Int(0, 3) == 0 ? 0.5 : 0.0);
        y_ += Int(-9, 9);
      }
      DragMove(g, kButtonLeft, 0, x_, y_);
      text << "DragMove(" << x_ << ", " << y_ << ")";
      return text.str();
    }
    if (pick < 55) {
      int cx = Int(0, 15), cy = Int(0, 15);
      // Searches row by row from a random cell, wrapping after 255, and takes the first tile: k =
      // 200 starts at column 8, row 12. On a board without tiles the random cell chosen above
      // stands.
      for (int i = 0, k = Int(0, 255); i < 256; ++i) {
        const int c = (k + i) % 256;
        if (s.BoardColor[c / 16][c % 16] > 0) {
          cx = c % 16;
          cy = c / 16;
          break;
        }
      }
      x_ = cx * S + Int(0, S - 1);
      y_ = cy * S + Int(0, S - 1);
      HideCursor(g, cursor_);
      PickUp(g, Pick({kButtonLeft, kButtonRight}), 0, x_, y_);
      text << "PickUp(" << x_ << ", " << y_ << ")";
      return text.str();
    }
    if (pick < 65) {
      // Called whether or not anything is held, so idle drops are played too.
      Drop(g, kButtonLeft, 0, x_, y_);
      text << "Drop(" << x_ << ", " << y_ << ")";
      return text.str();
    }
    if (pick < 80) {
      const BoardKey key = static_cast<BoardKey>(Int(0, 5));
      PlayKey(g, cursor_, key, Int(0, 3) == 0 ? 1 : 0);
      text << "key " << static_cast<int>(key);
      return text.str();
    }
    if (pick < 84) {
      SetResult(g, static_cast<int16_t>(Int(0, 2)));
      return "SetResult";
    }
    if (pick < 88) {
      if (s.ResultState == 0) return "no banner";
      g.View->TickBanner();
      return "TickBanner";
    }
    if (pick < 91) {
      board_.view.SetSymbols(!board_.view.Symbols());
      g.View->PaintBoard();
      return "symbols toggled";
    }
    if (pick < 93) {
      s.BackType = static_cast<int16_t>(Int(0, kPatternCount - 1));
      // Painted at once, so the reference shows the new pattern before Run compares.
      g.View->PaintBoard();
      return "new pattern";
    }
    if (pick < 95) {
      const int size = Pick({16, 20, 32, 40, 48});
      Resize(size);
      text << "resize to " << size;
      return text.str();
    }
    const int x = Int(0, 15), y = Int(0, 15);
    // Draws one cell wherever it lies, even under a held tile or banner; Redraw must match what
    // that leaves on the canvas.
    g.View->DrawCell(x, y);
    text << "DrawCell(" << x << ", " << y << ")";
    return text.str();
  }

  DrawnBoard board_;
  std::mt19937_64 rng_;
  double ratio_;
  KeyCursor cursor_;
  // In logical pixels, as multiples of CellSize, whatever the ratio.
  double x_ = 0, y_ = 0;
  std::string log_;
};

TEST(Redraw, WhatAnyPlayLeavesIsDrawnAgainExactlyWholeOrInPart) {
  for (const double ratio : {1.0, 1.5, 2.0, 1.25}) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE("ratio " + std::to_string(ratio) + ", seed " + std::to_string(seed));
      RandomPlay play(seed, ratio);
      ASSERT_TRUE(play.Run(200));
    }
  }
}

// A canvas that keeps no pixels tells the same changes and sizes as one that does.
TEST(Redraw, ACanvasWithoutPixelsReportsTheSameChanges) {
  struct Op {
    const char* Name;
    // A plain function pointer takes only lambdas without captures; they can still use tile
    // because it is static.
    void (*Do)(Canvas&);
  };
  static const PixelImage tile(8, 8, Rgb(0x123456));
  const Op ops[] = {
      {"a copy inside", [](Canvas& c) { c.Copy(tile, 3, 4, 8, 8, 0, 0, 8, 8); }},
      {"a copy across the edge", [](Canvas& c) { c.Copy(tile, -3, 28, 8, 8, 0, 0, 8, 8); }},
      {"a scaled copy", [](Canvas& c) { c.Copy(tile, 2, 2, 16, 5, 0, 0, 8, 8); }},
      {"a copy off the image", [](Canvas& c) { c.Copy(tile, 40, 0, 8, 8, 0, 0, 8, 8); }},
      {"a fill",
       [](Canvas& c) {
         c.Fill({30, 30, 9, 9}, Rgb(0xFF0000));
       }},
      {"a black box", [](Canvas& c) { c.FillBlack(5, 5, 4, 4); }},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.Name);
    Canvas kept, none(Canvas::Pixels::None);
    std::vector<PixelRect> a, b;
    // Attached before Resize, so anything reported while sizing is compared as well.
    kept.OnChanged = [&](const PixelRect& r) { a.push_back(r); };
    none.OnChanged = [&](const PixelRect& r) { b.push_back(r); };
    kept.Resize(16, 16, 2.0);
    none.Resize(16, 16, 2.0);
    op.Do(kept);
    op.Do(none);
    // Must stop here on a mismatch, since the loop indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].X, b[i].X);
      EXPECT_EQ(a[i].Y, b[i].Y);
      EXPECT_EQ(a[i].W, b[i].W);
      EXPECT_EQ(a[i].H, b[i].H);
    }
    EXPECT_EQ(none.Width(), 32);
    EXPECT_EQ(none.Image().Width(), 0) << "no pixels kept";
  }
}

}  // namespace
}  // namespace tesselka
