// SPDX-License-Identifier: MIT
#include "app/side/game_recording.h"

#include <QEvent>
#include <QStandardPaths>
#include <QWidget>

#include "app/side/save_failure.h"
#include "app/side/statistics_window.h"
#include "app/window/place_beside.h"

namespace tesselka {

std::string GameRecording::DefaultStatisticsPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return {};
  return (folder + "/tesselka/statistics").toStdString();
}

GameRecording::GameRecording(QWidget& window, std::string path)
    : window_(window), path_(std::move(path)) {
  clock_.start();
  Now = [this] { return clock_.elapsed(); };
  Statistics record;
  if (!path_.empty()) {
    loaded_ = file_.Load(record);
    writer_ = std::make_unique<BackgroundWriter>([this](bool ok, int error) {
      // Back to the event thread; dropped if the window has gone meanwhile.
      QMetaObject::invokeMethod(
          this, [this, ok, error] { Written(ok, error); }, Qt::QueuedConnection);
    });
  }
  keeper_ = StatisticsKeeper(std::move(record));
  // A damaged file was moved aside; its replacement is written at once rather than at the
  // first change, so that the folder never holds only the damaged one, and with it the first
  // puzzle seen.
  if (loaded_ == StatisticsLoad::KeptAside) {
    Save();
    sightingDue_ = true;
  }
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
  // A puzzle started or taken up again rides along with the next write (a drop, a hint, the
  // close), so that a start writes nothing. A solve is saved at once, like the drop that made
  // it: a game killed just after keeps its best.
  bool solved = false;
  if (keeper_.Observe(puzzle, Now(), &solved)) {
    if (solved || sightingDue_) Save();
    sightingDue_ = false;
  }
  if (statsWindow_ && statsWindow_->isVisible()) {
    // Open already: a new best is news now, not at the next opening.
    const std::vector<BestNews> news = keeper_.TakeNews();
    if (!news.empty()) statsWindow_->SetNews(news);
    statsWindow_->Refresh();
  }
}

void GameRecording::Dropped() {
  keeper_.Dropped();
  // Kept as the player plays: a game killed in the middle of a puzzle loses no drops or time,
  // so the next best is not made too good.
  Save();
  RefreshWindow();
}

void GameRecording::Hinted() {
  if (keeper_.Hinted()) Save();
  RefreshWindow();
}

std::optional<std::string> GameRecording::CodeInPlay() {
  return code_;
}

void GameRecording::Written(bool ok, int error) {
  // Once, until a write works again, as for the state file.
  if (ok) {
    failureNoted_ = false;
  } else if (!failureNoted_) {
    failureNoted_ = true;
    NoteFailedRecord(&window_, path_, error);
  }
}

void GameRecording::RefreshWindow() {
  if (statsWindow_ && statsWindow_->isVisible()) statsWindow_->Refresh();
}

void GameRecording::Close() {
  Save();
  WaitForWriter();
}

void GameRecording::WaitForWriter() {
  if (writer_) writer_->Wait();
}

void GameRecording::Save() {
  if (!writer_) return;
  // The job carries the whole record as it stands: a later one replaces a waiting one.
  writer_->SubmitJob(
      [this, record = keeper_.Record(Now())](int* error) { return file_.Save(record, error); });
}

void GameRecording::ShowStatistics() {
  if (!statsWindow_) {
    statsWindow_ = new StatisticsWindow(
        keeper_, [this] { return Now(); }, [this] { return inPlay_; }, &window_);
    statsWindow_->CodeInPlay = [this] { return CodeInPlay(); };
    PlaceBeside(*statsWindow_, window_);
  }
  if (!statsWindow_->isVisible()) {
    statsWindow_->SetNews(keeper_.TakeNews());
    statsWindow_->show();
  }
  statsWindow_->raise();
  statsWindow_->activateWindow();
}

bool GameRecording::eventFilter(QObject* watched, QEvent* e) {
  if (watched == &window_ && e->type() == QEvent::WindowStateChange)
    keeper_.SetMinimised(window_.isMinimized(), Now());
  return QObject::eventFilter(watched, e);
}

}  // namespace tesselka
