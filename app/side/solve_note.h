// SPDX-License-Identifier: MIT
// A solve says how it went: beside the game, the time and the drops, whether either is a new
// best for the setting, and how to go on. The banner stays as it is.
#pragma once

#include <QString>
#include <optional>

#include "session/solve_watch.h"

class QWidget;

namespace tesselka {

// The note's text. streakDays, when given, is the streak of today's puzzle after this solve.
QString SolveNoteText(const SolveReport& r, std::optional<int> streakDays = std::nullopt);

// Shows the note beside the game for a solve that was just reported; nothing for none.
void NoteSolve(QWidget* board, const std::optional<SolveReport>& r,
               std::optional<int> streakDays = std::nullopt);

}  // namespace tesselka
