// SPDX-License-Identifier: MIT
// Help that shows itself: the keys a new player needs, told once at the player's first start
// in a note beside the game, and whenever the pointer rests on the board with nothing held.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tesselka {

class Settings;

// "F1 how to play · F4 hint · Ctrl+Z undo", in the player's language.
QString FirstStepsText();

// Once the window is shown: at the player's first start (firstRun: nothing recorded yet, and
// the settings never saying the note was seen) the note stands beside the game for about
// eight seconds, or until the first key or button press. Only then do the settings say it
// was seen: a start alone writes no settings file. The record, written at the latest when the
// game closes, keeps it from coming again too. True when the note was shown.
bool ShowFirstStepsNote(QWidget& game, Settings& settings, bool firstRun);

// The settings key that says the player has seen the note.
inline constexpr const char* kFirstStepsShownKey = "help/first_steps_shown";

// Resting the pointer on the board while holding() is false shows FirstStepsText as a tip,
// placed off the board where the screen has room.
void InstallBoardTip(QWidget* board, std::function<bool()> holding);

}  // namespace tesselka
