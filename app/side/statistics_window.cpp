// SPDX-License-Identifier: MIT
#include "app/side/statistics_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/access/window_access.h"
#include "app/side/solve_chart.h"
#include "app/window/place_beside.h"
#include "session/solve_times.h"
#include "state/choices.h"

namespace tesselka {

namespace {

// Shows the statistics in a plain, non-modal window: news of bests, the puzzle in play and its
// code, a table with a row for each level and piece, the streak and a chart of solve times.
// Refresh reads the keeper and rewrites all of these but the news, which SetNews sets. Between
// showing and hiding, a timer of this interval rewrites only the text of the puzzle in play, to
// keep its clock running. Clicking a row picks the setting to chart, which then takes precedence
// over the one in play.
constexpr int kTickMs = 1000;
// The order must match the header labels in the constructor and the texts array in Refresh, which
// are both filled by position. kColumns stays last because it serves as the column count.
enum Column {
  kLevel,
  kPieces,
  kStarted,
  kSolved,
  kGenerated,
  kBestTime,
  kFewestDrops,
  kHinted,
  kColumns
};

// Stands for a best that does not exist yet, so that it is not read as a time or drop count of
// zero.
QString Dash() {
  return QString::fromUtf8("\u2013");
}

}  // namespace

// Rows run through all the pieces of one level before the next level. With 3 piece codes, level
// index 1 and piece index 2 give row 1 * 3 + 2 = 5. A setting whose level or piece is not in the
// lists gives -1, which callers must check before using it as a row.
int StatisticsWindow::RowOf(SettingKey setting) {
  int level = -1, piece = -1;
  for (size_t i = 0; i < kLevels.size(); ++i)
    if (kLevels[i] == setting.first) level = static_cast<int>(i);
  for (size_t i = 0; i < kPieceCodes.size(); ++i)
    if (kPieceCodes[i] == setting.second) piece = static_cast<int>(i);
  if (level < 0 || piece < 0) return -1;
  return level * static_cast<int>(kPieceCodes.size()) + piece;
}

// A code that is not in the list is shown as its number, so the text is never left blank.
QString StatisticsWindow::PieceName(int16_t pieceCode) {
  for (size_t i = 0; i < kPieceCodes.size(); ++i)
    if (kPieceCodes[i] == pieceCode) return QString::fromUtf8(kPieceNames[i]);
  return QString::number(pieceCode);
}

QString StatisticsWindow::Duration(int64_t ms) {
  return QString::fromStdString(FormatDuration(ms));
}

// Builds the widgets from top to bottom, fills them once and then chooses a size. The callbacks
// now and setting may be empty, since they are tested before each call.
StatisticsWindow::StatisticsWindow(const StatisticsKeeper& keeper, std::function<int64_t()> now,
                                   std::function<SettingKey()> setting, QWidget* parent)
    // A plain window: a dialog would be kept above the game by the window manager.
    : QDialog(parent, Qt::Window),
      keeper_(keeper),
      now_(std::move(now)),
      setting_(std::move(setting)) {
  setWindowTitle(tr("Tesselka statistics"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);

  news_ = new QLabel(this);
  news_->setWordWrap(true);
  QFont bold = news_->font();
  bold.setBold(true);
  news_->setFont(bold);
  news_->hide();
  layout->addWidget(news_);

  inPlay_ = new QLabel(this);
  // RefreshInPlay changes this text on every tick, while LiveLabelChanged is called from Refresh
  // alone.
  inPlay_->setWordWrap(true);
  // Its clock runs each second: a reader reads it when it asks, and hears of new puzzles only.
  MakeLiveLabel(inPlay_);
  layout->addWidget(inPlay_);

  // The code alone in a label of its own, so that selecting it takes nothing else.
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(new QLabel(tr("Code of the puzzle in play:"), this));
  code_ = new QLabel(this);
  code_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  code_->setTextFormat(Qt::PlainText);
  codeRow->addWidget(code_, 1);
  layout->addLayout(codeRow);

  table_ = new QTableWidget(static_cast<int>(kLevels.size() * kPieceCodes.size()), kColumns, this);
  table_->setHorizontalHeaderLabels({tr("Level"), tr("Pieces"), tr("Started"), tr("Solved"),
                                     tr("As\ngenerated"), tr("Best\ntime"), tr("Fewest\ndrops"),
                                     tr("With\nhints")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Every cell gets its item here, once. Refresh relies on that: it writes through table_->item
  // without testing for null.
  for (int r = 0; r < table_->rowCount(); ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(c <= kPieces ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(r, c, item);
    }
  layout->addWidget(table_, 1);
  // A click on a row charts that setting.
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
    // The inverse of RowOf: with 3 piece codes, row 5 gives level index 5 / 3 = 1 and piece index
    // 5 % 3 = 2. It holds only while the rows keep that order, so the table must not be sorted.
    const int pieces = static_cast<int>(kPieceCodes.size());
    PickSetting(SettingKey{kLevels[static_cast<size_t>(row / pieces)],
                           kPieceCodes[static_cast<size_t>(row % pieces)]});
  });

  streak_ = new QLabel(this);
  streak_->hide();
  layout->addWidget(streak_);
  chartTitle_ = new QLabel(this);
  chartTitle_->setWordWrap(true);
  layout->addWidget(chartTitle_);
  chart_ = new SolveChart(this);
  layout->addWidget(chart_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("&Close"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);

  // The timer is only set up here; showEvent starts it and hideEvent stops it.
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, [this] { RefreshInPlay(); });
  // Has to come after all the widgets are made, because it writes to the table, the labels and the
  // chart. CodeInPlay and DailyStreakDays are not set by this constructor, and Refresh runs again
  // on each show.
  Refresh();
  // As wide as the table's columns, so that the window keeps clear of the board if it can.
  // The headings are wider than anything beneath them.
  ensurePolished();
  int columns = 0;
  // The 12 is room to spare for each column beyond its heading.
  for (int c = 0; c < kColumns; ++c) columns += table_->horizontalHeader()->sectionSizeHint(c) + 12;
  const QMargins m = layout->contentsMargins();
  resize(columns + table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth() +
             m.left() + m.right() + 4,
         520 + chart_->sizeHint().height() + chartTitle_->sizeHint().height());
}

// Replaces the earlier news; an empty list hides the label, so it takes no room in the layout.
// Time and drops are independent, and a part without a previous value is worded as a first solve.
// A time alone gives "New best for level 6, pieces 2B: time 0:48 (before: 0:56)."
void StatisticsWindow::SetNews(const std::vector<BestNews>& news) {
  QStringList lines;
  for (const BestNews& n : news) {
    QStringList parts;
    if (n.TimeMs) {
      parts << (n.PreviousMs
                    ? tr("time %1 (before: %2)").arg(Duration(*n.TimeMs), Duration(*n.PreviousMs))
                    : tr("time %1 (first solve)").arg(Duration(*n.TimeMs)));
    }
    if (n.Drops) {
      parts << (n.PreviousDrops ? tr("drops %1 (before: %2)").arg(*n.Drops).arg(*n.PreviousDrops)
                                : tr("drops %1 (first solve)").arg(*n.Drops));
    }
    lines << tr("New best for level %1, pieces %2: %3.")
                 .arg(n.Level)
                 .arg(PieceName(n.PieceCode), parts.join(tr(", ")));
  }
  news_->setText(lines.join('\n'));
  news_->setVisible(!lines.isEmpty());
}

void StatisticsWindow::Refresh() {
  const Statistics& record = keeper_.Record();
  // Stays -1 without a callback or for a setting outside the table, and then no row is highlighted
  // or scrolled to.
  const int current = setting_ ? RowOf(setting_()) : -1;
  const QPalette pal = palette();
  for (size_t li = 0; li < kLevels.size(); ++li)
    for (size_t pi = 0; pi < kPieceCodes.size(); ++pi) {
      const SettingKey key{kLevels[li], kPieceCodes[pi]};
      const int row = RowOf(key);
      const auto found = record.Settings.find(key);
      // A setting that was never recorded still has its row, filled from a default record.
      const SettingRecord r = found != record.Settings.end() ? found->second : SettingRecord{};
      const QString texts[kColumns] = {
          QString::number(key.first),
          QString::fromUtf8(kPieceNames[pi]),
          QString::number(r.Started),
          QString::number(r.Solved),
          QString::number(r.Generated),
          r.BestMs ? Duration(*r.BestMs) : Dash(),
          r.FewestDrops ? QString::number(*r.FewestDrops) : Dash(),
          QString::number(r.Hinted),
      };
      const bool here = row == current;
      for (int c = 0; c < kColumns; ++c) {
        QTableWidgetItem* item = table_->item(row, c);
        item->setText(texts[c]);
        QFont f = item->font();
        f.setBold(here);
        item->setFont(f);
        // The empty brushes matter for the other rows: they clear the highlight from a row that
        // was current at an earlier refresh.
        item->setBackground(here ? pal.highlight() : QBrush());
        item->setForeground(here ? pal.highlightedText() : QBrush());
      }
    }
  if (current >= 0)
    table_->scrollToItem(table_->item(current, 0), QAbstractItemView::PositionAtCenter);
  RefreshInPlay();
  // Comes after RefreshInPlay, so that the label already holds the new text when the change is
  // announced.
  LiveLabelChanged(inPlay_);
  RefreshCode();
  RefreshChart();
}

// A picked setting wins; otherwise the chart follows the setting in play, or shows the first level
// and piece when there is no callback.
SettingKey StatisticsWindow::ChartedSetting() const {
  if (picked_) return *picked_;
  return setting_ ? setting_() : SettingKey{kLevels.front(), kPieceCodes.front()};
}

// Passing no setting drops the pick, and the chart follows the puzzle in play again. The table's
// highlight does not change, as it marks the setting in play and not the charted one.
void StatisticsWindow::PickSetting(std::optional<SettingKey> setting) {
  picked_ = setting;
  RefreshChart();
}

void StatisticsWindow::RefreshChart() {
  // No callback and no streak end alike, with the label hidden.
  const std::optional<int> days = DailyStreakDays ? DailyStreakDays() : std::nullopt;
  if (days)
    streak_->setText(*days == 1 ? tr("Today's puzzle: 1 day so far.")
                                : tr("Today's puzzle: %1 days in a row.").arg(*days));
  streak_->setVisible(days.has_value());
  const SettingKey key = ChartedSetting();
  const QString name = tr("level %1, piece %2").arg(key.first).arg(PieceName(key.second));
  const SolveTimes solves = LastSolveTimes(keeper_.Record().Solves, key);
  chartTitle_->setText(tr("Times of the last solves, %1, oldest first (click a row for "
                          "another setting):")
                           .arg(name));
  // The same name goes to the heading and to the chart's description, so sighted players and
  // screen reader users are told of the same setting.
  chart_->SetTimes(solves.TimesMs, solves.Best, name);
}

void StatisticsWindow::RefreshCode() {
  const std::optional<std::string> code = CodeInPlay ? CodeInPlay() : std::nullopt;
  code_->setText(code ? QString::fromStdString(*code)
                      : tr("none: its solution was edited by hand"));
}

// Runs on every tick as well as from Refresh, so it only rewrites one label and leaves the table
// and chart alone.
void StatisticsWindow::RefreshInPlay() {
  const std::optional<StatisticsKeeper::InPlay> p = keeper_.Current(now_ ? now_() : 0);
  if (!p) {
    inPlay_->setText(tr("No puzzle in play."));
    return;
  }
  // The level is made a string so that it can go into one arg call with the pieces and the time.
  // That call fills %1 to %3, and the separate one for the drops then fills %4.
  const QString level = QString::number(p->Level), pieces = PieceName(p->PieceCode);
  QString text;
  switch (p->Outcome) {
    case PuzzleOutcome::Open:
      text = tr("Puzzle in play (level %1, pieces %2): time %3, drops %4 so far.")
                 .arg(level, pieces, Duration(p->ElapsedMs))
                 .arg(p->Drops);
      break;
    case PuzzleOutcome::Solved:
    case PuzzleOutcome::SolvedGenerated:
      text = tr("Puzzle in play (level %1, pieces %2): solved, time %3, drops %4.")
                 .arg(level, pieces, Duration(p->ElapsedMs))
                 .arg(p->Drops);
      break;
    case PuzzleOutcome::FoundSolved:
      // A puzzle found already solved is shown without time or drops, and the test below leaves
      // out the hint sentence for it too.
      text = tr("Puzzle in play (level %1, pieces %2): solved.").arg(level, pieces);
      break;
  }
  if (p->Hinted && p->Outcome != PuzzleOutcome::FoundSolved)
    text += ' ' + tr("A hint was shown: it counts as solved, but not towards the bests.");
  inPlay_->setText(text);
}

void StatisticsWindow::showEvent(QShowEvent* e) {
  // Spontaneous show events come from the window system, as when a minimised window is restored.
  // Placing the window only on the others leaves it where the player moved it.
  if (!e->spontaneous()) OpenBesideTheGame(*this);
  QDialog::showEvent(e);
  // Catches up with whatever changed while the window was hidden and the timer stood still.
  Refresh();
  tick_.start();
}

void StatisticsWindow::hideEvent(QHideEvent* e) {
  // Nobody sees the clock while the window is hidden; the next showEvent refreshes it and starts
  // the timer again.
  tick_.stop();
  QDialog::hideEvent(e);
}

}  // namespace tesselka
