// SPDX-License-Identifier: MIT
#include "app/aids/tooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "session/rules.h"
#include "state/choices.h"

namespace tesselka {

namespace {

// Tips are sentences: a fixed width keeps them from running across the whole screen.
QString Wrapped(const QString& html) {
  // QToolTip has no setting for its width. The table gives one, and its tags make Qt lay the text
  // out as rich text.
  return QStringLiteral("<table width=\"340\"><tr><td>%1</td></tr></table>").arg(html);
}

QString LengthText(int16_t pieceCode, int16_t level) {
  const LengthRange r = DrawnLengths(pieceCode, level);
  // A range of 3 to 5 reads "3–5"; one of 4 to 4 reads just "4".
  return r.Min == r.Max ? QString::number(r.Min) : QStringLiteral("%1–%2").arg(r.Min).arg(r.Max);
}

// Qt offers no call that returns the tip's label, so it is looked up among the top-level windows
// by the object name Qt gives it. Null when no such label is visible.
QWidget* VisibleTip() {
  const QWidgetList tops = QApplication::topLevelWidgets();
  const auto tip = std::find_if(tops.begin(), tops.end(), [](const QWidget* t) {
    return t->objectName() == QLatin1String("qtooltip_label") && t->isVisible();
  });
  return tip == tops.end() ? nullptr : *tip;
}

// Tips would otherwise open below the pointer, and the board lies right under the tool bar.
// Each control's tip is placed where it keeps off the board (PlaceTipOffBoard).
class TipPlacer : public QObject {
 public:
  TipPlacer(QWidget* board, QObject* parent) : QObject(parent), board_(board) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The widget check is what makes the cast below valid.
    if (e->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    const auto* help = static_cast<QHelpEvent*>(e);
    if (w->toolTip().isEmpty()) return false;
    // The tip has to be up before it can be placed: PlaceTipOffBoard looks for a visible label and
    // reads its size.
    QToolTip::showText(help->globalPos(), w->toolTip(), w);
    PlaceTipOffBoard(w, help->globalPos(), board_);
    // The event ends here; passed on, the widget would show the tip itself, at Qt's own place.
    return true;
  }

 private:
  QWidget* board_;
};

}  // namespace

// Tries above the window, then right of it, then left, and takes the first place that lies wholly
// on the screen and clear of the board. The pointer decides only how far along the tip sits when
// it goes above.
void PlaceTipOffBoard(QWidget* w, QPoint pointer, QWidget* board) {
  QWidget* tip = VisibleTip();
  const QScreen* screen = w->screen();
  if (tip == nullptr || screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QRect frame = w->window()->frameGeometry();
  // The other rectangles are in screen coordinates, so the board's corner is mapped to them before
  // anything is compared.
  const QRect boardRect(board->mapToGlobal(QPoint(0, 0)), board->size());
  const QSize size = tip->size();
  const int gap = 4;
  // Keeps a tip above the window from running off the side: on a screen from 0 to 1919, a tip 350
  // wide with the pointer at 1800 starts at 1569.
  const int x = std::clamp(pointer.x(), room.left(), room.right() - size.width());
  // The order is the order of preference. With the frame's top at 300 and a tip 80 high, the first
  // place starts at 300 - 4 - 80 = 216; with the top at 50 it would start at -34, which a screen
  // beginning at 0 does not contain, so the sides are tried.
  const QRect places[] = {
      QRect(QPoint(x, frame.top() - gap - size.height()), size),
      QRect(QPoint(frame.right() + gap, w->mapToGlobal(QPoint(0, 0)).y()), size),
      QRect(QPoint(frame.left() - gap - size.width(), w->mapToGlobal(QPoint(0, 0)).y()), size),
  };
  // A tip that is already clear of the board stays where Qt put it.
  if (!tip->geometry().intersects(boardRect)) return;
  for (const QRect& r : places)
    if (room.contains(r) && !r.intersects(boardRect)) {
      tip->move(r.topLeft());
      return;
    }
}

QString PieceToolTip() {
  QString rows;
  // Names and codes are matched by index, so the two tables must keep the same order.
  for (size_t i = 0; i < kPieceCodes.size(); ++i) {
    rows += QStringLiteral("<tr><td><b>%1</b></td>").arg(QString::fromUtf8(kPieceNames[i]));
    for (int16_t level : kLevels)
      rows += QStringLiteral("<td align=\"center\">%1</td>").arg(LengthText(kPieceCodes[i], level));
    rows += QStringLiteral("</tr>");
  }
  // The empty first cell stands over the piece names, so that each level's number heads its own
  // column of lengths.
  QString head = QStringLiteral("<tr><td></td>");
  for (int16_t level : kLevels) head += QStringLiteral("<td align=\"center\">%1</td>").arg(level);
  head += QStringLiteral("</tr>");
  // All six texts go in with one arg() call, so a percent sign inside a translated text is not
  // taken for a place to fill. The colspan of 7 is written out, not counted from kLevels, and has
  // to follow a change in the number of levels.
  return Wrapped(
      QStringLiteral("<p>%1</p><p>%2</p><table cellspacing=\"0\" cellpadding=\"2\">"
                     "<tr><td></td><td colspan=\"7\" align=\"center\">%3</td></tr>%4%5</table>"
                     "<p>%6</p>")
          .arg(
              QCoreApplication::translate(
                  "ToolTips",
                  "<b>Piece</b> (Alt+P): how long the coloured groups of a new puzzle are. Classes "
                  "1 "
                  "to 5 make ever longer groups; <b>A</b> aims every group at the same length, "
                  "<b>B</b> lets the lengths vary around it. Choosing an entry starts a new "
                  "puzzle."),
              QCoreApplication::translate("ToolTips", "Tiles per group, by level:"),
              QCoreApplication::translate("ToolTips", "level"), head, rows,
              QCoreApplication::translate(
                  "ToolTips",
                  "Cells left over where no group could grow join a neighbouring group, so a few "
                  "groups end up longer.")));
}

void InstallToolTips(const ToolBarControls& c, QWidget* board) {
  const QString type = Wrapped(QCoreApplication::translate(
      "ToolTips",
      "<b>Type</b> (Alt+T): the background pattern of the board's margin, "
      "A to J. The puzzle in play stays as it is."));
  const QString piece = PieceToolTip();
  const QString level = Wrapped(QCoreApplication::translate(
      "ToolTips",
      "<b>Level</b> (Alt+L): the side of the play area, 4 to 10 cells "
      "(4 × 4 up to 10 × 10 tiles). Choosing one starts a new puzzle."));
  const QString start = Wrapped(QCoreApplication::translate(
      "ToolTips",
      "<b>Start</b> (Enter or Alt+S): a new puzzle with the chosen piece "
      "setting and level. The puzzle in play is given up."));
  const QString end = Wrapped(QCoreApplication::translate(
      "ToolTips",
      "<b>End</b> (Esc or Alt+E): puts back any tiles in your hand, saves "
      "the game with the board in progress and closes the window. The next "
      "start carries on from there."));
  const std::pair<QWidget*, QString> tips[] = {
      {c.TypeLabel, type},   {c.Type, type},   {c.PieceLabel, piece}, {c.Piece, piece},
      {c.LevelLabel, level}, {c.Level, level}, {c.Start, start},      {c.End, end},
  };
  // One filter serves all the controls; the board is its parent as well as the area to keep clear.
  auto* placer = new TipPlacer(board, board);
  for (const auto& [w, text] : tips) {
    // ToolBarControls starts out with null pointers, so a control left unset is passed over.
    if (w == nullptr) continue;
    w->setToolTip(text);
    w->installEventFilter(placer);
  }
}

}  // namespace tesselka
