// SPDX-License-Identifier: MIT
#include "app/side/solve_note.h"

#include <QCoreApplication>
#include <QStringList>

#include "app/aids/puzzle_codes.h"
#include "app/side/statistics_window.h"

namespace tesselka {

namespace {

// Long enough to read three lines, and gone by itself as every note is.
constexpr int kSolveNoteMs = 8000;

}  // namespace

// Builds the note line by line: time and drops, then at most one line on hints or bests, then the
// streak, then how to go on. The order of the tests in the middle matters, as the first match
// wins.
QString SolveNoteText(const SolveReport& r, std::optional<int> streakDays) {
  QStringList lines;
  // The game has no English catalogue for plural forms: one and many are texts of their own.
  const QString time = StatisticsWindow::Duration(r.TimeMs);
  // Only exactly 1 drop takes the singular text; 0 drops reads "with 0 drops".
  lines << (r.Drops == 1
                ? QCoreApplication::translate("tesselka::SolveNote", "Solved in %1 with 1 drop.")
                      .arg(time)
                : QCoreApplication::translate("tesselka::SolveNote", "Solved in %1 with %2 drops.")
                      .arg(time)
                      .arg(r.Drops));
  const QString setting = QCoreApplication::translate("tesselka::SolveNote", "level %1, piece %2")
                              .arg(r.Level)
                              .arg(StatisticsWindow::PieceName(r.PieceCode));
  // A hint is tested first, so a hinted solve is never announced as a first solve or a best,
  // whatever the other flags say.
  if (r.Hinted) {
    lines << QCoreApplication::translate(
        "tesselka::SolveNote", "After a hint: it counts as solved, but not towards the bests.");
  } else if (r.FirstSolve) {
    // Tested before the bests, so a first solve that also carries BestTime and BestDrops gets this
    // line alone. A solve with none of the flags gets no middle line.
    lines << QCoreApplication::translate("tesselka::SolveNote", "Your first solve at %1.")
                 .arg(setting);
  } else if (r.BestTime && r.BestDrops) {
    lines << QCoreApplication::translate("tesselka::SolveNote",
                                         "A new best time and fewest drops for %1!")
                 .arg(setting);
  } else if (r.BestTime) {
    lines << QCoreApplication::translate("tesselka::SolveNote", "A new best time for %1!")
                 .arg(setting);
  } else if (r.BestDrops) {
    lines << QCoreApplication::translate("tesselka::SolveNote", "New fewest drops for %1!")
                 .arg(setting);
  }
  // No streak and a streak of 0 both add nothing; 1 has its own wording.
  if (streakDays && *streakDays == 1) {
    lines << QCoreApplication::translate("tesselka::SolveNote", "Today's puzzle: 1 day so far.");
  } else if (streakDays && *streakDays > 1) {
    lines << QCoreApplication::translate("tesselka::SolveNote", "Today's puzzle: %1 days in a row.")
                 .arg(*streakDays);
  }
  lines << QCoreApplication::translate("tesselka::SolveNote",
                                       "Double-click the board for the next puzzle.");
  return lines.join('\n');
}

void NoteSolve(QWidget* board, const std::optional<SolveReport>& r, std::optional<int> streakDays) {
  // The report is dereferenced only once it is known to be there, so callers may pass on an empty
  // one unchecked.
  if (r) ShowBoardNote(board, SolveNoteText(*r, streakDays), kSolveNoteMs);
}

}  // namespace tesselka
