// SPDX-License-Identifier: MIT
// The statistics window (F3): the record for every level and piece setting with the current
// one highlighted, the time and drops of the puzzle in play, any new best not yet seen, and a
// chart of the last solve times of the setting in play or of the row the player clicks.
// Not modal: the game goes on beside it.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/statistics_keeper.h"

class QLabel;
class QTableWidget;

namespace tesselka {

class SolveChart;

class StatisticsWindow : public QDialog {
  Q_OBJECT

 public:
  // now reads the clock the keeper is fed with; setting gives the window's current level
  // and piece code.
  StatisticsWindow(const StatisticsKeeper& keeper, std::function<int64_t()> now,
                   std::function<SettingKey()> setting, QWidget* parent);

  // Shown until news of another best replaces it, or the window is opened anew without any.
  void SetNews(const std::vector<BestNews>& news);
  void Refresh();

  QTableWidget* Table() const { return table_; }
  QLabel* NewsLabel() const { return news_; }
  QLabel* InPlayLabel() const { return inPlay_; }
  // The puzzle's code, selectable, to copy from here as with Ctrl+C.
  QLabel* CodeLabel() const { return code_; }
  SolveChart* Chart() const { return chart_; }
  // The setting the chart shows: the one picked in the table, else the one in play.
  SettingKey ChartedSetting() const;
  // Picks a setting for the chart, as a click on its row does; nothing goes back to the one
  // in play.
  void PickSetting(std::optional<SettingKey> setting);

  // The code of the puzzle in play, when it has one.
  std::function<std::optional<std::string>()> CodeInPlay;
  // The streak of today's puzzle in days (session/daily_streak.h), once the record keeps the
  // days it was solved on; unset or nothing shows no line for it.
  std::function<std::optional<int>()> DailyStreakDays;
  QLabel* StreakLabel() const { return streak_; }
  const QTimer& Tick() const { return tick_; }

  // The row of a setting in the table: levels in order, each with the pieces in list order.
  static int RowOf(SettingKey setting);
  static QString PieceName(int16_t pieceCode);
  static QString Duration(int64_t ms);

 protected:
  // The running time ticks only while the window is up: no wake-ups otherwise.
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void RefreshInPlay();
  void RefreshCode();
  void RefreshChart();

  const StatisticsKeeper& keeper_;
  std::function<int64_t()> now_;
  std::function<SettingKey()> setting_;
  QLabel* news_ = nullptr;
  QLabel* inPlay_ = nullptr;
  QLabel* code_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* streak_ = nullptr;
  QLabel* chartTitle_ = nullptr;
  SolveChart* chart_ = nullptr;
  std::optional<SettingKey> picked_;
  QTimer tick_;
};

}  // namespace tesselka
