// SPDX-License-Identifier: MIT
// What each tool-bar control does, told when the pointer rests on it.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace tesselka {

struct ToolBarControls {
  QWidget *TypeLabel = nullptr, *Type = nullptr;
  QWidget *PieceLabel = nullptr, *Piece = nullptr;
  QWidget *LevelLabel = nullptr, *Level = nullptr;
  QWidget *Start = nullptr, *End = nullptr;
};

// Sets the tips, and shows them where they leave the board uncovered whenever the screen
// has room for that: above the window, else beside it.
void InstallToolTips(const ToolBarControls& c, QWidget* board);

// Moves the tip shown for w off the board when the screen has room for that: above the
// window, else to its right or its left; only a screen with room nowhere keeps the toolkit's
// own place, near the pointer.
void PlaceTipOffBoard(QWidget* w, QPoint pointer, QWidget* board);

// The Piece tip: for every entry the group lengths it aims at, from the smallest level to the
// largest.
QString PieceToolTip();

}  // namespace tesselka
