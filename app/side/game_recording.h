// SPDX-License-Identifier: MIT
// The shell's part of the record of games: where it lives (the user's configuration folder),
// the minimised window that stops its clock, the note when it cannot be written, and the
// statistics window on F3. The record itself, its clock and its writer are the session's
// (RecordWriter).
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "session/ports.h"
#include "session/record_writer.h"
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

  // The window is closing, after the state file was written: the last write, waited for.
  void Close();
  // Waits until what was handed to the writer is on the disk (closing, tests).
  void WaitForWriter();
  // F3: opens the statistics window, or brings it forward.
  void ShowStatistics();

  const StatisticsKeeper& Keeper() const { return record_.Keeper(); }
  // The session's record: its history of solves (SolvesOf, SolveDays) among the rest.
  const RecordWriter& Record() const { return record_; }
  StatisticsWindow* Window() const { return statsWindow_; }
  StatisticsLoad Loaded() const { return record_.Loaded(); }

  // Milliseconds of the record's monotonic clock; tests put a clock of their own here.
  std::function<int64_t()>& Now;
  // The code of the puzzle in play, for the statistics window; asked again only when another
  // puzzle is seen.
  std::function<std::optional<std::string>()> CodeOfPuzzle;
  std::optional<std::string> CodeInPlay();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Written(bool ok, int error);
  void RefreshWindow();

  QWidget& window_;
  RecordWriter record_;
  SettingKey inPlay_{};  // the setting of the puzzle last seen, for the statistics window
  std::optional<PuzzleSighting> coded_;  // the puzzle whose code is in code_
  std::optional<std::string> code_;
  bool failureNoted_ = false;  // the player was told that the record cannot be written
  bool closed_ = false;        // the game has closed: no note is shown any more
  QPointer<QWidget> note_;     // the note that the record cannot be written, while shown
  StatisticsWindow* statsWindow_ = nullptr;
};

}  // namespace tesselka
