// SPDX-License-Identifier: MIT
// The window for assistive technologies (a screen reader over AT-SPI): truthful roles, the
// board as a table, the lists named by what they choose, the tips as plain descriptions. All
// of it is made when a reader first asks, through a factory the toolkit consults before its
// own; without a reader the window costs what it did.
#pragma once

#include <vector>

#include "session/game_session.h"
#include "state/game_state.h"
#include "state/key_cursor.h"

class QLabel;
class QWidget;

namespace tesselka {

class BoardSpeaker;

// The factory; once a run, after the application object is made and before the window's
// widgets are. Safe to call again.
void InstallAccessFactory();

struct AccessibleWindow {
  QWidget* Window = nullptr;
  QWidget* ToolBar = nullptr;
  QWidget* Board = nullptr;
  std::vector<QWidget*> TipControls;  // a screen reader reads their tips, without the markup
};

// Marks the window's parts and gives the board its speaker.
BoardSpeaker* MakeAccessible(const AccessibleWindow& w, const GameState& state,
                             const KeyCursor& cursor, const UndoHistory& history);

// A label whose text changes often (a running clock): a reader reads it when it asks, and is
// told only when LiveLabelChanged says so.
void MakeLiveLabel(QLabel* label);
void LiveLabelChanged(QLabel* label);

}  // namespace tesselka
