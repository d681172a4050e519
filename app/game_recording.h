// SPDX-License-Identifier: MIT
// The record of the player's games, kept for the window: the statistics file in the user's
// configuration folder, the clock (paused while the window is minimised), the drops, and the
// statistics window on F3.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <string>

#include "display/board_view.h"
#include "persist/statistics_file.h"
#include "persist/statistics_keeper.h"

class QWidget;

namespace tesselka {

class StatisticsWindow;

class GameRecording : public QObject {
 public:
  // Reads the record at path; an empty path keeps nothing between runs.
  GameRecording(QWidget& window, Game& game, BoardView& view,
                std::string path = DefaultStatisticsPath());
  ~GameRecording() override;

  // ~/.config/tesselka/statistics, or wherever XDG_CONFIG_HOME points.
  static std::string DefaultStatisticsPath();

  // Brings the record up to date with the game now; also run after every full repaint,
  // once the handler that painted has returned (a drop is counted by then).
  void Observe();
  // A drop that went through, by the mouse or the keys.
  void CountDrop();
  // The window is closing, after the state file was written: the last look and the save.
  void Close();
  // F3: opens the statistics window, or brings it forward.
  void ShowStatistics();

  const StatisticsKeeper& Keeper() const { return keeper_; }
  StatisticsWindow* Window() const { return statsWindow_; }
  StatisticsLoad Loaded() const { return loaded_; }

  // Milliseconds of a monotonic clock; tests put a clock of their own here.
  std::function<int64_t()> Now;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Save();
  void ObserveLater();

  QWidget& window_;
  Game& game_;
  BoardView& view_;
  std::string path_;
  StatisticsFile file_{path_};  // merges each write into what other games wrote
  StatisticsKeeper keeper_;
  StatisticsLoad loaded_ = StatisticsLoad::Missing;
  QElapsedTimer clock_;
  bool observeQueued_ = false;
  // What the record last looked at: most repaints (a dragged cluster, the banner's first
  // frame) change none of it, and comparing is cheaper than hashing the puzzle.
  Grid seenColor_{}, seenLinks_{};
  int16_t seenResult_ = -1;
  StatisticsWindow* statsWindow_ = nullptr;
};

}  // namespace tesselka
