// SPDX-License-Identifier: MIT
#include "app/aids/first_steps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "app/aids/puzzle_codes.h"
#include "app/aids/tooltips.h"
#include "app/window/place_beside.h"
#include "platform/settings.h"

namespace tesselka {

namespace {

constexpr int kFirstStepsMs = 8000;

// Takes the note away at the player's first key or button press anywhere in the game, and
// then itself; the press goes on to do what it does. Once the player has seen the note (that
// press, or its time over), the settings say so.
class FirstPress : public QObject {
 public:
  FirstPress(QWidget& game, Settings& settings, QString text)
      : QObject(&game), game_(&game), settings_(settings), text_(std::move(text)) {
    qApp->installEventFilter(this);
    QTimer::singleShot(kFirstStepsMs, this, [this] { Seen(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    // The note keeps beside the game as the window manager places it and the player sizes it,
    // never over the window, whose pictures would then include it.
    if ((t == QEvent::Move || t == QEvent::Resize) && watched == game_) {
      if (QLabel* note = Note()) PlaceBeside(*note, *game_);
      return false;
    }
    if (t != QEvent::KeyPress && t != QEvent::MouseButtonPress &&
        t != QEvent::MouseButtonDblClick && t != QEvent::ShortcutOverride)
      return false;
    if (QLabel* note = Note()) note->hide();
    Seen();
    return false;
  }

 private:
  QLabel* Note() const {
    QLabel* note = game_ ? VisibleNote(*game_) : nullptr;
    return note && note->text() == text_ ? note : nullptr;
  }

  void Seen() {
    if (done_) return;
    done_ = true;
    qApp->removeEventFilter(this);
    settings_.SetBool(kFirstStepsShownKey, true);
    deleteLater();
  }

  QPointer<QWidget> game_;
  Settings& settings_;
  QString text_;
  bool done_ = false;
};

class BoardTip : public QObject {
 public:
  BoardTip(QWidget* board, std::function<bool()> holding)
      : QObject(board), board_(board), holding_(std::move(holding)) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* e) override {
    if (e->type() != QEvent::ToolTip) return false;
    if (holding_ && holding_()) {
      QToolTip::hideText();
      return true;
    }
    const auto* help = static_cast<QHelpEvent*>(e);
    // Shown over the window's top edge from the start: a tip that first opened under the
    // pointer, even for the moment before it is moved, would take the press meant for the tile
    // there.
    const QPoint above(help->globalPos().x(), board_->window()->frameGeometry().top());
    QToolTip::showText(above, FirstStepsText(), board_);
    PlaceTipOffBoard(board_, help->globalPos(), board_);
    return true;
  }

 private:
  QWidget* board_;
  std::function<bool()> holding_;
};

}  // namespace

QString FirstStepsText() {
  return QCoreApplication::translate("tesselka::FirstSteps",
                                     "F1 how to play · F4 hint · Ctrl+Z undo");
}

bool ShowFirstStepsNote(QWidget& game, Settings& settings, bool firstRun) {
  if (!firstRun || settings.GetBool(kFirstStepsShownKey, false)) return false;
  const QString text = FirstStepsText();
  ShowBoardNote(&game, text, kFirstStepsMs);
  new FirstPress(game, settings, text);
  return true;
}

void InstallBoardTip(QWidget* board, std::function<bool()> holding) {
  board->installEventFilter(new BoardTip(board, std::move(holding)));
}

}  // namespace tesselka
