// SPDX-License-Identifier: MIT
#include "app/game_recording.h"

#include <QEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <QWidget>

#include "app/place_beside.h"
#include "app/statistics_window.h"
#include "play/drag_drop.h"

namespace tesselka {

// Feeds the statistics keeper from the running game and writes its record to a file. Each paint of
// the view queues one look at the state; when the grids or the result differ from those last seen,
// Observe passes the state to the keeper, saves on a change and refreshes an open statistics
// window. Drops are counted separately through CountDrop. The game, view and window are held by
// reference and must outlive this object.
std::string GameRecording::DefaultStatisticsPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return {};
  return (folder + "/tesselka/statistics").toStdString();
}

GameRecording::GameRecording(QWidget& window, Game& game, BoardView& view, std::string path)
    : window_(window), game_(game), view_(view), path_(std::move(path)) {
  clock_.start();
  // Set before the load below, because Save already asks for the time.
  Now = [this] { return clock_.elapsed(); };
  Statistics record;
  if (!path_.empty()) loaded_ = file_.Load(record);
  keeper_ = StatisticsKeeper(std::move(record));
  // A damaged file was moved aside; its replacement is written at once rather than at the
  // first change, so that the folder never holds only the damaged one.
  if (loaded_ == StatisticsLoad::KeptAside) Save();
  view_.AfterPaint = [this] { ObserveLater(); };
  window_.installEventFilter(this);
  connect(new QShortcut(QKeySequence(Qt::Key_F3), &window_), &QShortcut::activated, this,
          [this] { ShowStatistics(); });
}

GameRecording::~GameRecording() {
  // The callback captures this object, so the view must not keep it.
  view_.AfterPaint = nullptr;
  // The statistics window calls back into this object and reads its keeper, so it goes first.
  delete statsWindow_;
}

void GameRecording::ObserveLater() {
  // Several paints before the event loop runs again lead to one look.
  if (observeQueued_) return;
  observeQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before looking, so that a paint caused by Observe can queue the next look.
        observeQueued_ = false;
        const GameState& s = game_.State;
        if (s.ResultState == seenResult_ && s.SolColor == seenColor_ && s.SolLinks == seenLinks_)
          return;
        Observe();
      },
      Qt::QueuedConnection);
}

void GameRecording::Observe() {
  const GameState& s = game_.State;
  // While loading, the seen values stay as they were, so a later paint still finds the difference.
  if (!s.Loading) {
    seenColor_ = s.SolColor;
    seenLinks_ = s.SolLinks;
    seenResult_ = s.ResultState;
  }
  const bool changed = keeper_.Observe(s, Now());
  if (changed) Save();
  if (statsWindow_ && statsWindow_->isVisible()) {
    // Open already: a new best is news now, not at the next opening.
    const std::vector<BestNews> news = keeper_.TakeNews();
    if (!news.empty()) statsWindow_->SetNews(news);
    statsWindow_->Refresh();
  }
}

void GameRecording::CountDrop() {
  keeper_.Dropped();
  if (statsWindow_ && statsWindow_->isVisible()) statsWindow_->Refresh();
}

void GameRecording::Close() {
  // Closing may have finished the puzzle: a held tile is put back and graded.
  Observe();
  // Observe saves only on a change; this writes the record as of now in either case.
  Save();
}

void GameRecording::Save() {
  if (!path_.empty()) file_.Save(keeper_.Record(Now()));
}

void GameRecording::ShowStatistics() {
  if (!statsWindow_) {
    statsWindow_ = new StatisticsWindow(
        keeper_, [this] { return Now(); },
        [this] {
          return SettingKey{game_.State.Level, game_.State.PieceCode};
        },
        &window_);
    PlaceBeside(*statsWindow_, window_);
  }
  if (!statsWindow_->isVisible()) {
    // Fetches what gathered while the window was closed; an open window gets its news in Observe.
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
