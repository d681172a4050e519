// SPDX-License-Identifier: MIT
#include "app/window/tool_bar.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "geometry/window_fit.h"
#include "platform/qt/drop_down_list.h"
#include "state/choices.h"

namespace tesselka {

namespace {

// MS PGothic, the captions' own face, then installed Japanese Gothic faces in its place, so
// that no caption or dialog text falls back to empty boxes.
QFont CaptionFont() {
  QFont f;
  f.setFamilies({QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic", "IPAGothic",
                 "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"});
  f.setPointSize(9);
  f.setWeight(QFont::Bold);
  return f;
}

}  // namespace

ToolBar MakeToolBar(QWidget* window, QWidget* board) {
  ToolBar t;
  t.Frame = new QFrame(window);
  t.Frame->setFrameStyle(QFrame::NoFrame);
  t.Frame->setGeometry(8, 0, kToolBarWidth, kToolBarHeight);
  const QFont font = CaptionFont();

  auto label = [&](const char* text, int left) {
    auto* l = new QLabel(QString::fromUtf8(text), t.Frame);
    l->setFont(font);
    l->setGeometry(left, 4, 41, 17);
    return l;
  };
  auto list = [&](int left) {
    auto* c = new DropDownList(t.Frame);
    c->setGeometry(left, 20, 49, 20);
    return c;
  };
  auto button = [&](const char* text, int left) {
    auto* b = new QPushButton(QString::fromUtf8(text), t.Frame);
    b->setFont(font);
    b->setGeometry(left, 8, 57, 33);
    b->setAutoDefault(false);
    return b;
  };

  // Created in the focus order: the board first, then the tool bar from left to right.
  t.TypeLabel = label("&Type", 8);
  t.Type = list(8);
  t.PieceLabel = label("&Piece", 64);
  t.Piece = list(64);
  t.LevelLabel = label("&Level", 120);
  t.Level = list(120);
  t.Start = button("&Start", 176);
  t.End = button("&End", 240);
  t.TypeLabel->setBuddy(t.Type);
  t.PieceLabel->setBuddy(t.Piece);
  t.LevelLabel->setBuddy(t.Level);
  t.Start->setDefault(true);
  QWidget::setTabOrder(board, t.Type);
  QWidget::setTabOrder(t.Type, t.Piece);
  QWidget::setTabOrder(t.Piece, t.Level);
  QWidget::setTabOrder(t.Level, t.Start);
  QWidget::setTabOrder(t.Start, t.End);

  for (size_t i = 0; i < kTypeNames.size(); ++i) t.Type->AddEntry(kTypeNames[i], int(i));
  for (size_t i = 0; i < kPieceNames.size(); ++i) t.Piece->AddEntry(kPieceNames[i], kPieceCodes[i]);
  for (size_t i = 0; i < kLevelNames.size(); ++i) t.Level->AddEntry(kLevelNames[i], kLevels[i]);
  return t;
}

}  // namespace tesselka
