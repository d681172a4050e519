// SPDX-License-Identifier: MIT
#include "app/game_recording.h"

#include <QEvent>
#include <QStandardPaths>
#include <QWidget>
#include <filesystem>

#include "app/place_beside.h"
#include "app/statistics_window.h"
#include "persist/file_io.h"

namespace tesselka {

namespace {

// Creates the configuration folder when needed and replaces the file whole.
bool WriteRecord(const std::string& path, const std::string& text, int* error) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  return ReplaceFile(path, text, error);
}

}  // namespace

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
    loaded_ = LoadStatistics(path_, record);
    writer_ = std::make_unique<BackgroundWriter>(
        [path = path_](const std::string& text, int* error) {
          return WriteRecord(path, text, error);
        },
        nullptr);
  }
  keeper_ = StatisticsKeeper(std::move(record));
  // A damaged file was moved aside; its replacement is written at once rather than at the
  // first change, so that the folder never holds only the damaged one.
  if (loaded_ == StatisticsLoad::KeptAside) Save();
  window_.installEventFilter(this);
}

GameRecording::~GameRecording() {
  delete statsWindow_;
}

void GameRecording::Seen(const PuzzleSighting& puzzle) {
  if (puzzle.Key != 0) inPlay_ = {puzzle.Level, puzzle.PieceCode};
  if (keeper_.Observe(puzzle, Now())) Save();
  if (statsWindow_ && statsWindow_->isVisible()) {
    // Open already: a new best is news now, not at the next opening.
    const std::vector<BestNews> news = keeper_.TakeNews();
    if (!news.empty()) statsWindow_->SetNews(news);
    statsWindow_->Refresh();
  }
}

void GameRecording::Dropped() {
  keeper_.Dropped();
  RefreshWindow();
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
  if (writer_) writer_->Submit(FormatStatistics(keeper_.Record(Now())));
}

void GameRecording::ShowStatistics() {
  if (!statsWindow_) {
    statsWindow_ = new StatisticsWindow(
        keeper_, [this] { return Now(); }, [this] { return inPlay_; }, &window_);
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
