// SPDX-License-Identifier: MIT
#include "app/side/game_recording.h"

#include <QEvent>
#include <QStandardPaths>
#include <QWidget>

#include "app/aids/todays_puzzle.h"
#include "app/side/save_failure.h"
#include "app/side/statistics_window.h"
#include "app/window/place_beside.h"
#include "session/daily_streak.h"

namespace tesselka {

std::string GameRecording::DefaultStatisticsPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return {};
  return (folder + "/tesselka/statistics").toStdString();
}

GameRecording::GameRecording(QWidget& window, std::string path)
    : Now(record_.Now), window_(window), record_(std::move(path)) {
  record_.Written = [this](bool ok, int error) {
    // Back to the event thread; dropped if the window has gone meanwhile.
    QMetaObject::invokeMethod(
        this, [this, ok, error] { Written(ok, error); }, Qt::QueuedConnection);
  };
  window_.installEventFilter(this);
}

GameRecording::~GameRecording() {
  delete statsWindow_;
}

void GameRecording::Seen(const PuzzleSighting& puzzle) {
  if (puzzle.Key != 0) inPlay_ = {puzzle.Level, puzzle.PieceCode};
  if (coded_ && (coded_->Key != puzzle.Key || coded_->Level != puzzle.Level ||
                 coded_->PieceCode != puzzle.PieceCode))
    coded_.reset();
  if (!coded_) {
    coded_ = puzzle;
    code_.reset();
    if (CodeOfPuzzle && puzzle.Key != 0) code_ = CodeOfPuzzle();
  }
  record_.Seen(puzzle);
  if (statsWindow_ && statsWindow_->isVisible()) {
    // Open already: a new best is news now, not at the next opening.
    const std::vector<BestNews> news = record_.TakeNews();
    if (!news.empty()) statsWindow_->SetNews(news);
    statsWindow_->Refresh();
  }
}

void GameRecording::Dropped() {
  record_.Dropped();
  RefreshWindow();
}

void GameRecording::Hinted() {
  record_.Hinted();
  RefreshWindow();
}

std::optional<std::string> GameRecording::CodeInPlay() {
  return code_;
}

void GameRecording::Written(bool ok, int error) {
  // Once, until a write works again, as for the state file; never once the game has closed,
  // where a note would keep the process alive.
  if (closed_) return;
  if (ok) {
    failureNoted_ = false;
  } else if (!failureNoted_) {
    failureNoted_ = true;
    note_ = NoteFailedRecord(&window_, record_.Path(), error);
  }
}

void GameRecording::RefreshWindow() {
  if (statsWindow_ && statsWindow_->isVisible()) statsWindow_->Refresh();
}

void GameRecording::Close() {
  closed_ = true;
  // Its word about trying again after each move is no longer true, and a window left open
  // would keep the process alive.
  if (note_) note_->close();
  record_.Close();
}

void GameRecording::WaitForWriter() {
  record_.WaitForWriter();
}

void GameRecording::ShowStatistics() {
  if (!statsWindow_) {
    statsWindow_ = new StatisticsWindow(
        record_.Keeper(), [this] { return Now(); }, [this] { return inPlay_; }, &window_);
    statsWindow_->CodeInPlay = [this] { return CodeInPlay(); };
    statsWindow_->DailyStreakDays = [this] {
      return StreakToShow(record_.Keeper().Record().Solves, LocalDate());
    };
    PlaceBeside(*statsWindow_, window_);
  }
  if (!statsWindow_->isVisible()) {
    statsWindow_->SetNews(record_.TakeNews());
    statsWindow_->show();
  }
  statsWindow_->raise();
  statsWindow_->activateWindow();
}

bool GameRecording::eventFilter(QObject* watched, QEvent* e) {
  if (watched == &window_ && e->type() == QEvent::WindowStateChange)
    record_.Minimised(window_.isMinimized());
  return QObject::eventFilter(watched, e);
}

}  // namespace tesselka
