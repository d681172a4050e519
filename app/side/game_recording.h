// SPDX-License-Identifier: MIT
// The record of the player's games, kept for the window: the statistics file in the user's
// configuration folder, the clock (paused while the window is minimised), and the statistics
// window on F3. The session tells it of every drop and of the puzzle after every change; the
// file is written on a thread of its own, after each drop, hint and solve and at the close. A
// puzzle merely started or taken up again waits for the next of those, so a start writes
// nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "persist/files/background_writer.h"
#include "persist/record/statistics_file.h"
#include "session/ports.h"
#include "session/statistics_keeper.h"

class QWidget;

namespace tesselka {

class StatisticsWindow;

class GameRecording : public QObject, public GameRecord {
 public:
  // Reads the record at path; an empty path keeps nothing between runs.
  explicit GameRecording(QWidget& window, std::string path = DefaultStatisticsPath());
  ~GameRecording() override;

  // ~/.config/tesselka/statistics, or wherever XDG_CONFIG_HOME points.
  static std::string DefaultStatisticsPath();

  // GameRecord
  void Seen(const PuzzleSighting& puzzle) override;
  void Dropped() override;
  void Hinted() override;

  // The window is closing, after the state file was written: the last save, waited for.
  void Close();
  // Waits until what was handed to the writer is on the disk (closing, tests).
  void WaitForWriter();
  // F3: opens the statistics window, or brings it forward.
  void ShowStatistics();

  const StatisticsKeeper& Keeper() const { return keeper_; }
  StatisticsWindow* Window() const { return statsWindow_; }
  StatisticsLoad Loaded() const { return loaded_; }

  // Milliseconds of a monotonic clock; tests put a clock of their own here.
  std::function<int64_t()> Now;
  // The code of the puzzle in play, for the statistics window; asked again only when another
  // puzzle is seen.
  std::function<std::optional<std::string>()> CodeOfPuzzle;
  std::optional<std::string> CodeInPlay();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Save();
  void Written(bool ok, int error);
  void RefreshWindow();

  QWidget& window_;
  std::string path_;
  StatisticsFile file_{path_};  // merges each write into what other games wrote
  StatisticsKeeper keeper_;
  StatisticsLoad loaded_ = StatisticsLoad::Missing;
  QElapsedTimer clock_;
  SettingKey inPlay_{};  // the setting of the puzzle last seen, for the statistics window
  std::optional<PuzzleSighting> coded_;  // the puzzle whose code is in code_
  std::optional<std::string> code_;
  bool failureNoted_ = false;  // the player was told that the record cannot be written
  bool sightingDue_ = false;   // the next puzzle seen is written at once, not with the next drop
  std::unique_ptr<BackgroundWriter> writer_;  // none without a path; last: its thread uses file_
  StatisticsWindow* statsWindow_ = nullptr;
};

}  // namespace tesselka
