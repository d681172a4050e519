// SPDX-License-Identifier: MIT
// A carried cluster is shown by redrawing only the cells whose picture changes. Whatever the
// view leaves out, the board it shows must be the one a full repaint would show, after every
// event of any play: carrying, single tiles, drops, banners, new patterns and sizes, and
// drawing by others on the same canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "display/banner.h"
#include "drawing_fixtures.h"
#include "generator/new_puzzle.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "test_boards.h"

namespace tesselka {
namespace {

// The view as the rules describe it: every change is a full repaint.
class FullRepaintView : public BoardView {
 public:
  using BoardView::BoardView;
  void RepaintChanged() override { PaintBoard(); }
};

Sheets& TestSheets() {
  static Sheets sheets = NumberedSheets();
  return sheets;
}

struct FullBoard {
  FullBoard() : view(game, canvas, TestSheets()) { game.View = &view; }
  explicit FullBoard(const Game& from) : FullBoard() {
    game.State = from.State;
    game.Rng = from.Rng;
  }
  Game game;
  Canvas canvas;
  FullRepaintView view;
};

// The union of the rectangles a canvas reports as changed.
struct ChangeLog {
  explicit ChangeLog(Canvas& c) {
    c.OnChanged = [this](const PixelRect& r) {
      if (Any.Empty()) {
        Any = r;
        return;
      }
      const int x0 = std::min(Any.X, r.X), y0 = std::min(Any.Y, r.Y);
      const int x1 = std::max(Any.X + Any.W, r.X + r.W), y1 = std::max(Any.Y + Any.H, r.Y + r.H);
      Any = {x0, y0, x1 - x0, y1 - y0};
    };
  }
  PixelRect Any;
};

// What a fresh canvas shows after one full repaint of the board with the cluster written in
// at the anchor the picture's corner (x, y) snaps to, which is where a carried cluster shows.
// `fresh` only lends its view, which keeps its scaled tiles from one call to the next.
const PixelImage& FreshClusterPicture(FullBoard& fresh, const GameState& from, double x, double y) {
  GameState& s = fresh.game.State;
  s = from;
  const int cx = SnapCell(x, s.CellSize), cy = SnapCell(y, s.CellSize);
  for (int i = 0; i <= s.Hold.DragState; ++i) {
    const GroupTile& t = s.Hold.DragGroup[i];
    if (!InBoard(cx + t.DX, cy + t.DY)) continue;
    s.BoardColor[cy + t.DY][cx + t.DX] = t.Color;
    s.BoardLinks[cy + t.DY][cx + t.DX] = t.Links;
  }
  // A black image of the board's size, as a new one would be.
  const int size = kBoardSize * s.CellSize;
  if (fresh.canvas.Image().Width() != size || fresh.canvas.Image().Height() != size)
    fresh.canvas.Resize(size, size);
  else
    fresh.canvas.FillBlack(0, 0, size - 1, size - 1);
  fresh.view.PaintBoard();
  return fresh.canvas.Image();
}

// Two copies of one game, one through the view that skips unchanged cells and one through
// full repaints, fed the same random events.
class TwinPlay {
 public:
  explicit TwinPlay(uint64_t seed) : fast_(32, seed), rng_(seed * 104729 + 7) {
    GameState& s = fast_.game.State;
    s.CellSize = static_cast<int16_t>(Pick({16, 24, 32, 34, 48}));
    s.Level = static_cast<int16_t>(Pick({4, 6, 8, 10}));
    s.PieceCode = static_cast<int16_t>(Pick({0, 11, 21, 41}));
    s.BackType = static_cast<int16_t>(Int(0, kPatternCount - 1));
    NewPuzzle(fast_.game);
    // Half the runs start from the solution: a full area gives big clusters to carry.
    if (Int(0, 1)) {
      s.BoardColor = s.SolColor;
      s.BoardLinks = s.SolLinks;
    }
    fast_.canvas.Resize(kBoardSize * s.CellSize, kBoardSize * s.CellSize);
    full_ = std::make_unique<FullBoard>(fast_.game);
    full_->canvas.Resize(kBoardSize * s.CellSize, kBoardSize * s.CellSize);
    Both([](Game& g, Canvas&) { g.View->PaintBoard(); });
  }

  testing::AssertionResult Run(int events) {
    for (int i = 0; i < events; ++i) {
      const std::string what = Step();
      log_ += what + "\n";
      if (std::string d = FirstDifference(fast_.canvas.Image(), full_->canvas.Image()); !d.empty())
        return testing::AssertionFailure() << "after event " << i << ": " << d << "\n" << Tail();
      if (clusterPicture_ != nullptr) {
        if (std::string d = FirstDifference(fast_.canvas.Image(), *clusterPicture_); !d.empty())
          return testing::AssertionFailure()
                 << "after event " << i << ", against a fresh full repaint: " << d << "\n"
                 << Tail();
      }
    }
    return testing::AssertionSuccess();
  }

  int ClusterMoves() const { return clusterMoves_; }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }
  int Pick(std::initializer_list<int> v) {
    return *(v.begin() + Int(0, static_cast<int>(v.size()) - 1));
  }

  template <typename F>
  void Both(F f) {
    f(fast_.game, fast_.canvas);
    f(full_->game, full_->canvas);
  }

  std::string Tail() const {
    const size_t from = log_.size() > 1500 ? log_.size() - 1500 : 0;
    return "last events:\n" + log_.substr(from);
  }

  // A pixel over a tile, a free cell or anywhere near the board.
  double Near(int cell) {
    const int S = fast_.game.State.CellSize;
    return cell * S + Int(0, S - 1) + (Int(0, 3) == 0 ? 0.5 : 0.0);
  }

  std::string Step() {
    GameState& s = fast_.game.State;
    clusterPicture_ = nullptr;
    const int pick = Int(0, 99);
    std::ostringstream text;
    if (s.Hold.DragState != 0 && pick < 75) {
      // Carrying: small steps mostly, so that many moves keep the snapped cell; now and then
      // a jump, possibly off the board.
      if (Int(0, 9) == 0) {
        pointerX_ = Int(-3, 18) * s.CellSize + Int(0, s.CellSize);
        pointerY_ = Int(-3, 18) * s.CellSize + Int(0, s.CellSize);
      } else {
        pointerX_ += Int(-6, 6) + (Int(0, 4) == 0 ? 0.5 : 0.0);
        pointerY_ += Int(-6, 6);
      }
      const double x = pointerX_, y = pointerY_;
      Both([x, y](Game& g, Canvas&) { DragMove(g, kButtonLeft, 0, x, y); });
      text << "DragMove(" << x << ", " << y << ")";
      if (s.Hold.DragState > 0) {
        ++clusterMoves_;
        clusterPicture_ = &FreshClusterPicture(fresh_, s, x - s.Hold.GrabDX, y - s.Hold.GrabDY);
      }
      return text.str();
    }
    if (pick < 40) {
      // A press on a tile (or anywhere), lifting by one of the configurations.
      static const char* const kConfigs[] = {"AAAA,AAAA,AAAA,AAAA", "CCCC,CCCC,CCCC,CCCC",
                                             "SSSS,SSSS,SSSS,SSSS", kDefaultMouseConfig};
      const std::string config = kConfigs[Int(0, 3)];
      int cx = Int(-1, 16), cy = Int(-1, 16);
      for (int i = 0, k = Int(0, 255); i < 256 && Int(0, 3) != 0; ++i) {
        const int c = (k + i) % 256;
        if (s.BoardColor[c / 16][c % 16] > 0) {
          cx = c % 16;
          cy = c / 16;
          break;
        }
      }
      const double x = Near(cx), y = Near(cy);
      const int button = Pick({kButtonLeft, kButtonLeft, kButtonLeft, kButtonRight});
      Both([&](Game& g, Canvas&) {
        g.State.MouseConfig = config;
        PickUp(g, button, 0, x, y);
      });
      pointerX_ = x;
      pointerY_ = y;
      text << "PickUp(" << button << ", " << x << ", " << y << ") with " << config;
      return text.str();
    }
    if (pick < 65) {
      const double x = pointerX_, y = pointerY_;
      Both([x, y](Game& g, Canvas&) { Drop(g, kButtonLeft, 0, x, y); });
      text << "Drop(" << x << ", " << y << ")";
      return text.str();
    }
    if (pick < 72) {
      const int16_t result = static_cast<int16_t>(Int(0, 2));
      Both([result](Game& g, Canvas&) { SetResult(g, result); });
      text << "SetResult(" << result << ")";
      return text.str();
    }
    if (pick < 80) {
      if (s.ResultState == 0) return "no banner to tick";
      Both([](Game& g, Canvas&) { g.View->TickBanner(); });
      return "TickBanner";
    }
    if (pick < 86) {
      // A new pattern: repainted at once, as the tool bar does, or only set.
      const int16_t type = static_cast<int16_t>(Int(0, kPatternCount - 1));
      const bool repaint = Int(0, 1);
      Both([type, repaint](Game& g, Canvas&) {
        g.State.BackType = type;
        if (repaint) g.View->PaintBoard();
      });
      text << "BackType = " << type << (repaint ? ", PaintBoard" : "");
      return text.str();
    }
    if (pick < 91) {
      // A resize: a new cell size, a new black image, a full repaint.
      const int16_t size = static_cast<int16_t>(Pick({16, 20, 32, 40, 48}));
      Both([size](Game& g, Canvas& c) {
        g.State.CellSize = size;
        c.Resize(kBoardSize * size, kBoardSize * size);
        g.View->PaintBoard();
      });
      text << "resize to " << size;
      return text.str();
    }
    if (pick < 96) {
      // Somebody else drawing on the canvas, as a dialog over the board might.
      const int w = fast_.canvas.Image().Width();
      const int x1 = Int(0, w - 1), y1 = Int(0, w - 1);
      const int x2 = x1 + Int(0, 60), y2 = y1 + Int(0, 60);
      Both([=](Game&, Canvas& c) { c.FillBlack(x1, y1, x2, y2); });
      text << "FillBlack(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")";
      return text.str();
    }
    const int x = Int(0, 15), y = Int(0, 15);
    Both([x, y](Game& g, Canvas&) { g.View->DrawCell(x, y); });
    text << "DrawCell(" << x << ", " << y << ")";
    return text.str();
  }

  DrawnBoard fast_;
  std::unique_ptr<FullBoard> full_;
  std::mt19937_64 rng_;
  double pointerX_ = 0, pointerY_ = 0;
  int clusterMoves_ = 0;
  FullBoard fresh_;
  const PixelImage* clusterPicture_ = nullptr;
  std::string log_;
};

TEST(RepaintChanged, EveryEventLeavesTheBoardAsAFullRepaintWould) {
  int clusterMoves = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TwinPlay play(seed);
    ASSERT_TRUE(play.Run(400));
    clusterMoves += play.ClusterMoves();
  }
  EXPECT_GT(clusterMoves, 0) << "no cluster was ever carried: the runs proved nothing";
}

// The L of three tiles: (5, 5), (6, 5) and (5, 6), lifted by its tile at (6, 5).
struct ClusterBoard : DrawnBoard {
  ClusterBoard() : DrawnBoard(32), log(canvas) {
    GameState& s = game.State;
    s.Level = 6;
    SetArea(s);
    s.MouseConfig = "AAAA,AAAA,AAAA,AAAA";
    for (auto [x, y, c, l] : {std::array{5, 5, 3, 2}, {6, 5, 3, 8}, {5, 6, 3, 1}}) {
      s.BoardColor[y][x] = static_cast<int16_t>(c);
      s.BoardLinks[y][x] = static_cast<int16_t>(l);
    }
    view.PaintBoard();
    PickUp(game, kButtonLeft, 0, 6 * 32 + 10, 5 * 32 + 10);
  }
  ChangeLog log;
};

TEST(RepaintChanged, ACarriedClusterRedrawsOnlyTheCellsThatChange) {
  struct Case {
    const char* Name;
    double X, Y;     // the pointer, pressed at (202, 170)
    PixelRect Want;  // the changed part of the canvas; empty: nothing drawn
  };
  const Case cases[] = {
      // The first move shows the lifted cluster where it was: nothing to draw.
      {"a few pixels: the same snapped cell", 205, 168, {}},
      {"just short of half a cell right", 202 + 15, 170, {}},
      // Moving one cell right: (5, 5) and (5, 6) are left, (7, 5) and (6, 6) are covered, and
      // (6, 5) shows another tile of the L.
      {"half a cell right", 202 + 16, 170, {5 * 32, 5 * 32, 3 * 32, 2 * 32}},
      {"wholly off the board", 202 + 20 * 32, 170, {5 * 32, 5 * 32, 2 * 32, 2 * 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ClusterBoard b;
    ASSERT_EQ(b.game.State.Hold.DragState, 2);
    DragMove(b.game, kButtonLeft, 0, 202, 170);
    b.log.Any = {};
    DragMove(b.game, kButtonLeft, 0, c.X, c.Y);
    EXPECT_EQ(b.log.Any.X, c.Want.X);
    EXPECT_EQ(b.log.Any.Y, c.Want.Y);
    EXPECT_EQ(b.log.Any.W, c.Want.W);
    EXPECT_EQ(b.log.Any.H, c.Want.H);
  }
}

TEST(RepaintChanged, DrawingByOthersOrTheBannerIsRepaintedOver) {
  struct Case {
    const char* Name;
    std::function<void(ClusterBoard&)> Between;
  };
  const Case cases[] = {
      {"a black box over a margin cell", [](ClusterBoard& b) { b.canvas.FillBlack(0, 0, 3, 3); }},
      {"a tile's picture over the cluster",
       [](ClusterBoard& b) {
         HoldState& h = b.game.State.Hold;
         const HoldState kept = h;
         h.DragColor = 4;
         h.DragLinks = 5;
         b.view.DrawHeldTile(5 * 32 + 9, 5 * 32 - 7);
         h = kept;
       }},
      {"a banner tick, then the result taken away",
       [](ClusterBoard& b) {
         b.game.State.ResultState = 2;
         b.view.TickBanner();
         b.game.State.ResultState = 0;
       }},
      {"a new image of the same size", [](ClusterBoard& b) { b.canvas.Resize(512, 512); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ClusterBoard b;
    DragMove(b.game, kButtonLeft, 0, 205, 168);
    c.Between(b);
    DragMove(b.game, kButtonLeft, 0, 206, 169);  // the same snapped cell
    const GameState& s = b.game.State;
    FullBoard fresh;
    EXPECT_EQ(FirstDifference(b.canvas.Image(), FreshClusterPicture(fresh, s, 206 - s.Hold.GrabDX,
                                                                    169 - s.Hold.GrabDY)),
              "");
  }
}

}  // namespace
}  // namespace tesselka
