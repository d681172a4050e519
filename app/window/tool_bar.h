// SPDX-License-Identifier: MIT
// The tool bar above the board: its frame, the three lists with their labels and the two
// buttons, at their pixel places, filled with the lists' entries. What they do is the window's.
#pragma once

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace tesselka {

class DropDownList;

struct ToolBar {
  QFrame* Frame = nullptr;
  QLabel *TypeLabel = nullptr, *PieceLabel = nullptr, *LevelLabel = nullptr;
  DropDownList *Type = nullptr, *Piece = nullptr, *Level = nullptr;
  QPushButton *Start = nullptr, *End = nullptr;
};

// Built in window, in the focus order: the board first, then the tool bar left to right.
ToolBar MakeToolBar(QWidget* window, QWidget* board);

}  // namespace tesselka
