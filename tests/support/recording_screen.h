// SPDX-License-Identifier: MIT
// A screen that remembers every call the rules make, for the rule, start-up and F5 tests.
#pragma once

#include <utility>
#include <vector>

#include "state/game_state.h"
#include "state/screen.h"

namespace tesselka::fixtures {

// When given the state, each PaintBoard also keeps a copy of the board as it was at that
// moment, so tests can see what a repaint would have shown.
class RecordingScreen : public Screen {
 public:
  enum class Kind { PaintBoard, DrawCell, DrawHeldTile, SetBannerTimer, TickBanner };

  struct Call {
    Kind What;
    int CX = 0, CY = 0;     // DrawCell
    double PX = 0, PY = 0;  // DrawHeldTile
    bool On = false;        // SetBannerTimer
  };

  explicit RecordingScreen(const GameState* state = nullptr) : state_(state) {}

  void PaintBoard() override {
    Calls.push_back({Kind::PaintBoard});
    if (state_ != nullptr) {
      PaintedColor.push_back(state_->BoardColor);
      PaintedLinks.push_back(state_->BoardLinks);
    }
  }
  void DrawCell(int x, int y) override { Calls.push_back({Kind::DrawCell, x, y}); }
  // Kept as the full repaint it stands for, with the board as it would show: the held
  // cluster laid over the cells at the anchor.
  void ShowCluster(int cx, int cy) override {
    Calls.push_back({Kind::PaintBoard});
    if (state_ == nullptr) return;
    Grid color = state_->BoardColor, links = state_->BoardLinks;
    for (int i = 0; i <= state_->Hold.DragState; ++i) {
      const GroupTile& t = state_->Hold.DragGroup[i];
      if (!InBoard(cx + t.DX, cy + t.DY)) continue;
      color[cy + t.DY][cx + t.DX] = t.Color;
      links[cy + t.DY][cx + t.DX] = t.Links;
    }
    PaintedColor.push_back(color);
    PaintedLinks.push_back(links);
  }
  void DrawHeldTile(double x, double y) override {
    Calls.push_back({Kind::DrawHeldTile, 0, 0, x, y});
  }
  void SetBannerTimer(bool on) override {
    Calls.push_back({Kind::SetBannerTimer, 0, 0, 0, 0, on});
    timerOn_ = on;
  }
  void TickBanner() override { Calls.push_back({Kind::TickBanner}); }

  int Count(Kind k) const {
    int n = 0;
    for (const Call& c : Calls) n += c.What == k;
    return n;
  }

  // Whether the banner timer runs, as the board view would have left it; Clear keeps it, as
  // forgetting the calls stops no timer.
  bool TimerOn() const { return timerOn_; }

  // The cells DrawCell was asked for, in order.
  std::vector<std::pair<int, int>> DrawnCells() const {
    std::vector<std::pair<int, int>> out;
    for (const Call& c : Calls)
      if (c.What == Kind::DrawCell) out.emplace_back(c.CX, c.CY);
    return out;
  }

  void Clear() {
    Calls.clear();
    PaintedColor.clear();
    PaintedLinks.clear();
  }

  std::vector<Call> Calls;
  std::vector<Grid> PaintedColor;
  std::vector<Grid> PaintedLinks;

 private:
  const GameState* state_;
  bool timerOn_ = false;
};

}  // namespace tesselka::fixtures
