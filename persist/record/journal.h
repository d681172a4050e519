// SPDX-License-Identifier: MIT
// The journal beside the record of games: what each game saw happen, one short line an event,
// appended by every game without waiting for another. The record's summary is what the
// journal's lines make of it, folded in line by line (ApplyEvent); the game follows its own
// play with the same function, so its view and the file's never disagree.
//
// A line: EVENT KEY LEVEL PIECE TIME-MS DROPS OUTCOME HINTED(0/1) DATE SECONDS, the puzzle as
// it stands after the event, with the player's local date and the seconds since 1970 when it
// happened. "saw LEVEL PIECE DATE SECONDS" says that the player saw the setting's new bests.
// The file starts with "Tesselka journal 1 GENERATION", a random number each new journal gets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persist/record/statistics.h"

namespace tesselka {

enum class RecordEventKind : int8_t {
  Start,      // a puzzle first seen unsolved: the setting's puzzles started grow by one
  Found,      // a puzzle first seen already solved
  Again,      // a puzzle played lately taken up again
  Drop,       // a drop on the puzzle in play
  Hint,       // a hint on it
  Solve,      // its first completion
  Generated,  // solved before another way, now with the generated arrangement too
  Time,       // its play time so far, at the close
  Saw,        // the player saw the setting's new bests
};

struct RecordEvent {
  RecordEventKind Kind = RecordEventKind::Start;
  PuzzleEntry Puzzle;  // after the event; for Saw only its level and piece code count
  std::string Date;    // YYYY-MM-DD, local
  int64_t When = 0;    // seconds since 1970

  bool operator==(const RecordEvent&) const = default;
};

// The player's local date of a moment, YYYY-MM-DD.
std::string LocalDate(int64_t when);

// The event's line, ending in a newline: well under 200 bytes.
std::string FormatEvent(const RecordEvent& ev);
// False for anything FormatEvent does not write (without its newline).
bool ParseEvent(const std::string& line, RecordEvent& out);

// What the event does to the record: the counts, the bests and their news, the history and
// the puzzles played lately.
void ApplyEvent(Statistics& s, const RecordEvent& ev);

std::string JournalHeader(uint64_t generation);

// Folds the journal's text into s: from where s's mark says it left off when the journal is
// the one the mark names, else from its start. Lines that do not read as an event, and a last
// line without its newline (a write cut short), are passed over. The offset after the last
// whole line, and the journal's generation (0 when its first line names none), come back.
struct JournalFold {
  uint64_t Generation = 0;
  int64_t End = 0;
};
JournalFold FoldJournal(Statistics& s, const std::string& text);

}  // namespace tesselka
