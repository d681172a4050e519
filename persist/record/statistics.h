// SPDX-License-Identifier: MIT
// The record of the player's games: per level and piece setting how many puzzles were
// started and solved and the best of them; the puzzles played lately, so that one coming
// back (after an undo, a restart or a restored board) is known and counted once; and the new
// bests the player has not seen yet. Kept in a text file of its own beside the settings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesselka {

struct SettingRecord {
  int32_t Started = 0;
  int32_t Solved = 0;     // either result
  int32_t Generated = 0;  // solved with the generated arrangement
  std::optional<int64_t> BestMs;
  std::optional<int32_t> FewestDrops;
  int32_t Hinted = 0;  // solved after a hint: counted as solved, never towards the bests

  bool operator==(const SettingRecord&) const = default;
};

enum class PuzzleOutcome : int8_t {
  Open = 0,
  Solved = 1,           // another arrangement that keeps the rules
  SolvedGenerated = 2,  // the generated arrangement
  FoundSolved = 3,      // already solved when first seen: nothing of it is ours to count
};

struct PuzzleEntry {
  uint64_t Key = 0;  // PuzzleKey of its solution
  int16_t Level = 0;
  int16_t PieceCode = 0;
  int64_t ElapsedMs = 0;  // play time so far; final once solved
  int32_t Drops = 0;
  PuzzleOutcome Outcome = PuzzleOutcome::Open;
  bool Hinted = false;  // a hint was shown before it was solved

  bool operator==(const PuzzleEntry&) const = default;
};

// A new best not yet shown to the player. A value is set for what improved; the previous
// value is unset when there was none before (the setting's first solve).
struct BestNews {
  int16_t Level = 0;
  int16_t PieceCode = 0;
  std::optional<int64_t> TimeMs, PreviousMs;
  std::optional<int32_t> Drops, PreviousDrops;

  bool operator==(const BestNews&) const = default;
};

using SettingKey = std::pair<int16_t, int16_t>;  // level, piece code

// One solve as the history keeps it, for charts of solve times and for daily streaks.
struct SolveEntry {
  uint64_t Key = 0;  // PuzzleKey of the puzzle solved
  int16_t Level = 0;
  int16_t PieceCode = 0;
  int64_t TimeMs = 0;
  int32_t Drops = 0;
  bool Generated = false;  // solved with the generated arrangement (at once or later)
  bool Hinted = false;
  std::string Date;  // the player's local date of the solve, YYYY-MM-DD
  int64_t When = 0;  // seconds since 1970 (UTC) of the solve

  bool operator==(const SolveEntry&) const = default;
};

// How far the summary has taken in the journal beside it: the journal's generation (named in
// its first line) and the bytes of it already folded in.
struct JournalMark {
  uint64_t Generation = 0;
  int64_t Folded = 0;

  bool operator==(const JournalMark&) const = default;
};

struct Statistics {
  std::map<SettingKey, SettingRecord> Settings;
  std::vector<PuzzleEntry> Recent;  // oldest first; the puzzle in play last
  std::vector<BestNews> News;
  std::vector<SolveEntry> Solves;  // oldest first, the latest kHistoryPerSetting per setting
  std::optional<JournalMark> Journal;

  bool operator==(const Statistics&) const = default;
};

// How many puzzles the record remembers: far more than anyone steps back through.
constexpr size_t kRecentPuzzles = 32;
// How many solves of each setting the history keeps: some 5,600 lines at most, well inside
// what the reader takes.
constexpr size_t kHistoryPerSetting = 100;

std::string FormatStatistics(const Statistics& s);

// False, leaving out alone, for a text that is not exactly what FormatStatistics writes:
// a wrong first line, an unknown or malformed line, a value out of range, a setting twice.
bool ParseStatistics(const std::string& text, Statistics& out);

enum class StatisticsLoad {
  Read,
  Missing,    // no file yet: a first run
  KeptAside,  // damaged or unreadable: moved aside (see damaged_copy.h), the record starts empty
};

// Never fails: whatever is at path, the caller gets a usable record.
StatisticsLoad LoadStatistics(const std::string& path, Statistics& out);

// Creates the folder when needed and replaces the file whole. False when it could not, with
// the system's error number in *error when given. Writes over what other games wrote: a game
// running beside others adds to the record through RecordFile (record_file.h) instead.
bool SaveStatistics(const std::string& path, const Statistics& s, int* error = nullptr);

// The first name a damaged record is kept under; later ones get "-2", "-3" and on.
std::string DamagedStatisticsPath(const std::string& path);

// The pieces of the record's lines, shared with the journal beside it (journal.h).
bool ValidDate(const std::string& w);                // YYYY-MM-DD
std::string KeyText(uint64_t key);                   // 16 lower-case hexadecimal digits
bool ParseKey(const std::string& w, uint64_t& out);  // as KeyText writes it, never 0
bool ParseSetting(const std::string& level, const std::string& piece, int16_t& l, int16_t& p);
bool ParseCount(const std::string& w, int64_t max, int64_t& out);  // digits, 0..max

// m:ss below an hour, h:mm:ss from then on; seconds are dropped, not rounded.
std::string FormatDuration(int64_t ms);

}  // namespace tesselka
