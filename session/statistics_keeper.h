// SPDX-License-Identifier: MIT
// Follows the game into its record: which puzzle is in play, how long it has been played
// and with how many drops, and its first completion. It looks at the game after changes
// rather than being told of each kind of change, so a puzzle counts once however the board
// comes back to it: a restart, an undo and redo, a restored board.
//
// Times are milliseconds of a monotonic clock the caller reads at each event; nothing here
// runs between events, so an idle game costs nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "persist/record/journal.h"
#include "persist/record/statistics.h"
#include "state/game_state.h"

namespace tesselka {

// The puzzle's identity: a hash of its solution grids, 0 for a board without a puzzle.
uint64_t PuzzleKey(const PuzzleRecord& s);

// What the record needs to know of the game after a change, as plain values.
struct PuzzleSighting {
  uint64_t Key = 0;  // PuzzleKey, 0 for none
  int16_t Level = 0, PieceCode = 0;
  int16_t ResultState = kNoResult;

  bool operator==(const PuzzleSighting&) const = default;
};
PuzzleSighting SightingOf(const GameState& s);
// The same with the result the solution check finds on the board, whatever the state file
// said: what the session tells the record, so that no solve is counted that was not made.
PuzzleSighting CheckedSightingOf(const GameState& s);

class StatisticsKeeper {
 public:
  explicit StatisticsKeeper(Statistics record = {});

  // Looks at the game as it now is: a new puzzle is started, one played lately taken up
  // again, a first completion counted. True when the record changed in a way worth saving;
  // `completed`, when given, tells whether that change is the puzzle's outcome.
  bool Observe(const PuzzleSighting& s, int64_t nowMs, bool* completed = nullptr);
  // The same for the game as it stands; nothing while start-up is still reading the file.
  bool Observe(const GameState& s, int64_t nowMs);

  // A drop by the player that went through. Only the puzzle's play before its completion
  // counts.
  void Dropped();
  // A hint was shown: the puzzle in play, if not solved yet, will count as solved but not
  // towards the bests. It stays marked however it comes back (restart, undo, next run).
  // True when that is news to the record.
  bool Hinted();

  // The game closes: the puzzle in play keeps its play time so far.
  void Closing(int64_t nowMs);

  // Time with the window minimised does not count.
  void SetMinimised(bool minimised, int64_t nowMs);

  struct InPlay {
    int16_t Level = 0, PieceCode = 0;
    int64_t ElapsedMs = 0;
    int32_t Drops = 0;
    PuzzleOutcome Outcome = PuzzleOutcome::Open;
    bool Hinted = false;
  };
  std::optional<InPlay> Current(int64_t nowMs) const;

  // The record with the running time banked, for saving.
  const Statistics& Record(int64_t nowMs);
  const Statistics& Record() const { return record_; }

  // The new bests not shown yet; they are gone from the record once taken.
  std::vector<BestNews> TakeNews();

  // Each change of the record is an event (journal.h), applied to the record here exactly as
  // a reader of the journal applies it. Kept for TakeEvents once asked for, in order.
  void KeepEvents(bool on) { keepEvents_ = on; }
  std::vector<RecordEvent> TakeEvents();

  // Seconds since 1970, for the dates of events; tests set a clock of their own.
  std::function<int64_t()> WallSeconds;

 private:
  PuzzleEntry* Playing();
  void Emit(RecordEventKind kind, const PuzzleEntry& e);
  void Bank(int64_t nowMs);
  void RunClock(int64_t nowMs);
  void TakeUp(const PuzzleSighting& s, int64_t nowMs);

  Statistics record_;
  bool keepEvents_ = false;
  std::vector<RecordEvent> events_;
  bool minimised_ = false;
  std::optional<int64_t> since_;  // the clock runs from here, not yet banked
};

}  // namespace tesselka
