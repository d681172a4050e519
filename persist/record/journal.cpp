// SPDX-License-Identifier: MIT
#include "persist/record/journal.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <sstream>

namespace tesselka {

namespace {

// Writes events as text lines, reads them back, and folds them into a Statistics held in memory.
// FoldJournal walks a journal's text and gives each whole line to ParseEvent; what parses goes to
// ApplyEvent, which picks the helpers for counts, bests, news and history by the event's kind.
// FormatEvent and ParseEvent share one word order and have to change together. Nothing is kept
// here between calls: the state is the caller's Statistics. The order of the lines matters,
// because bests, news and the puzzles played lately depend on what came before.
constexpr char kJournalTitle[] = "Tesselka journal 1";
// The same bound as kMaxMs in statistics.cpp. A larger one here would let an event into the
// summary that ParseLine then refuses, and with it the whole summary.
constexpr int64_t kEventMaxMs = int64_t{1} << 50;
// ParseEvent narrows the drops to int32_t, and this bound keeps that cast from losing anything.
constexpr int64_t kEventMaxCount = std::numeric_limits<int32_t>::max();

struct KindName {
  RecordEventKind Kind;
  const char* Name;
};
// Read in both directions, by NameOf and ParseEvent. A kind without an entry would be written as
// "?", which ParseEvent does not know, so its lines would be passed over.
constexpr std::array<KindName, 9> kKinds = {{{RecordEventKind::Start, "start"},
                                             {RecordEventKind::Found, "found"},
                                             {RecordEventKind::Again, "again"},
                                             {RecordEventKind::Drop, "drop"},
                                             {RecordEventKind::Hint, "hint"},
                                             {RecordEventKind::Solve, "solve"},
                                             {RecordEventKind::Generated, "generated"},
                                             {RecordEventKind::Time, "time"},
                                             {RecordEventKind::Saw, "saw"}}};

const char* NameOf(RecordEventKind k) {
  for (const KindName& n : kKinds)
    if (n.Kind == k) return n.Name;
  return "?";
}

std::vector<std::string> LineWords(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Stays at 2147483647 instead of overflowing; the summary's reader refuses any count above that.
int32_t Grown(int32_t v) {
  return v < std::numeric_limits<int32_t>::max() ? v + 1 : v;
}

// The puzzle goes last in the puzzles played lately, in place of its older entry.
void PlayedLast(Statistics& s, const PuzzleEntry& e) {
  std::vector<PuzzleEntry>& recent = s.Recent;
  // Taking the older entry out first keeps each key once, as ParseLine demands of puzzle lines.
  // The entry passed in must not itself be an element of Recent, since the erase shifts elements.
  recent.erase(std::remove_if(recent.begin(), recent.end(),
                              [&e](const PuzzleEntry& o) { return o.Key == e.Key; }),
               recent.end());
  recent.push_back(e);
  if (recent.size() > kRecentPuzzles)
    recent.erase(recent.begin(), recent.end() - static_cast<ptrdiff_t>(kRecentPuzzles));
}

void News(Statistics& s, const BestNews& n) {
  // One piece of news per setting: the latest best, against what the player last saw.
  for (BestNews& old : s.News) {
    if (old.Level != n.Level || old.PieceCode != n.PieceCode) continue;
    if (n.TimeMs) {
      // Asked before TimeMs is set below, so that the previous best stays the one from before the
      // first unseen improvement. With a best of 90000 beaten by 80000 and then 70000, the news
      // ends as 70000 against 90000, not against 80000.
      if (!old.TimeMs) old.PreviousMs = n.PreviousMs;
      old.TimeMs = n.TimeMs;
    }
    if (n.Drops) {
      if (!old.Drops) old.PreviousDrops = n.PreviousDrops;
      old.Drops = n.Drops;
    }
    return;
  }
  s.News.push_back(n);
}

void Bests(Statistics& s, SettingRecord& r, const PuzzleEntry& e) {
  // Copies the old bests before the next lines overwrite them in the record.
  BestNews n{e.Level, e.PieceCode, {}, r.BestMs, {}, r.FewestDrops};
  // A first solve without hints has no best to beat and so is news too, with no previous value. An
  // equal time is no news, as the comparison is strict.
  if (!r.BestMs || e.ElapsedMs < *r.BestMs) r.BestMs = n.TimeMs = e.ElapsedMs;
  if (!r.FewestDrops || e.Drops < *r.FewestDrops) r.FewestDrops = n.Drops = e.Drops;
  if (!n.TimeMs && !n.Drops) return;
  // A half that was not beaten drops its previous value as well, so that the news holds no old
  // best without a new one beside it.
  if (!n.TimeMs) n.PreviousMs.reset();
  if (!n.Drops) n.PreviousDrops.reset();
  News(s, n);
}

void Remember(Statistics& s, const RecordEvent& ev) {
  const PuzzleEntry& e = ev.Puzzle;
  s.Solves.push_back({e.Key, e.Level, e.PieceCode, e.ElapsedMs, e.Drops,
                      e.Outcome == PuzzleOutcome::SolvedGenerated, e.Hinted, ev.Date, ev.When});
  // The new solve is counted too. Each call adds one, and a summary with more than
  // kHistoryPerSetting for a setting is refused at reading, so erasing a single entry restores the
  // limit.
  size_t kept = 0;
  for (const SolveEntry& o : s.Solves) kept += o.Level == e.Level && o.PieceCode == e.PieceCode;
  if (kept <= kHistoryPerSetting) return;
  const auto oldest = std::find_if(s.Solves.begin(), s.Solves.end(), [&e](const SolveEntry& o) {
    return o.Level == e.Level && o.PieceCode == e.PieceCode;
  });
  s.Solves.erase(oldest);
}

void Solved(Statistics& s, const RecordEvent& ev) {
  const PuzzleEntry& e = ev.Puzzle;
  SettingRecord& r = s.Settings[{e.Level, e.PieceCode}];
  r.Solved = Grown(r.Solved);
  if (e.Outcome == PuzzleOutcome::SolvedGenerated) r.Generated = Grown(r.Generated);
  // A solve with hints counts and enters the history, but never reaches the bests or their news.
  if (e.Hinted)
    r.Hinted = Grown(r.Hinted);
  else
    Bests(s, r, e);
  Remember(s, ev);
}

void SolvedAsGenerated(Statistics& s, const PuzzleEntry& e) {
  SettingRecord& r = s.Settings[{e.Level, e.PieceCode}];
  r.Generated = Grown(r.Generated);
  // Searched from the newest, so that the latest solve of the puzzle gets the mark. If the history
  // no longer holds it, only the count above grows.
  for (auto it = s.Solves.rbegin(); it != s.Solves.rend(); ++it)
    if (it->Key == e.Key) {
      it->Generated = true;
      return;
    }
}

bool ParseWhen(const std::string& date, const std::string& when, RecordEvent& out) {
  int64_t seconds = 0;
  if (!ValidDate(date) || !ParseCount(when, kEventMaxMs, seconds)) return false;
  out.Date = date;
  out.When = seconds;
  return true;
}

}  // namespace

std::string LocalDate(int64_t when) {
  const auto t = static_cast<std::time_t>(when);
  std::tm local{};
  char text[16] = "1970-01-01";
  if (::localtime_r(&t, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  // A year past 9999 makes the text 11 characters long, which ValidDate refuses; the fixed date
  // then keeps the event's line readable by ParseEvent.
  return ValidDate(text) ? std::string(text) : std::string("1970-01-01");
}

std::string FormatEvent(const RecordEvent& ev) {
  const PuzzleEntry& e = ev.Puzzle;
  std::string out = NameOf(ev.Kind);
  auto add = [&out](const std::string& w) {
    out += ' ';
    out += w;
  };
  // A Saw line leaves out the key and the puzzle's state: 5 words against 10, the counts
  // ParseEvent checks.
  if (ev.Kind != RecordEventKind::Saw) add(KeyText(e.Key));
  add(std::to_string(e.Level));
  add(std::to_string(e.PieceCode));
  if (ev.Kind != RecordEventKind::Saw) {
    add(std::to_string(e.ElapsedMs));
    add(std::to_string(e.Drops));
    add(std::to_string(static_cast<int>(e.Outcome)));
    add(e.Hinted ? "1" : "0");
  }
  add(ev.Date);
  add(std::to_string(ev.When));
  out += '\n';
  return out;
}

bool ParseEvent(const std::string& line, RecordEvent& out) {
  const std::vector<std::string> w = LineWords(line);
  if (w.empty()) return false;
  const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                 [&w](const KindName& k) { return w[0] == k.Name; });
  if (kind == kKinds.end()) return false;
  // Filled apart from the caller's event, which stays untouched when the line is refused.
  RecordEvent ev;
  ev.Kind = kind->Kind;
  PuzzleEntry& e = ev.Puzzle;
  if (ev.Kind == RecordEventKind::Saw) {
    if (w.size() != 5 || !ParseSetting(w[1], w[2], e.Level, e.PieceCode) ||
        !ParseWhen(w[3], w[4], ev))
      return false;
    out = std::move(ev);
    return true;
  }
  int64_t elapsed = 0, drops = 0, outcome = 0, hinted = 0;
  // The word count is tested first, so the indexes after it exist. The limit of 3 keeps the
  // outcome within the values the cast below expects.
  if (w.size() != 10 || !ParseKey(w[1], e.Key) || !ParseSetting(w[2], w[3], e.Level, e.PieceCode) ||
      !ParseCount(w[4], kEventMaxMs, elapsed) || !ParseCount(w[5], kEventMaxCount, drops) ||
      !ParseCount(w[6], 3, outcome) || !ParseCount(w[7], 1, hinted) || !ParseWhen(w[8], w[9], ev))
    return false;
  e.ElapsedMs = elapsed;
  e.Drops = static_cast<int32_t>(drops);
  e.Outcome = static_cast<PuzzleOutcome>(outcome);
  e.Hinted = hinted == 1;
  // A solve that names no solved outcome would count what never happened.
  const bool solved =
      e.Outcome == PuzzleOutcome::Solved || e.Outcome == PuzzleOutcome::SolvedGenerated;
  if (ev.Kind == RecordEventKind::Solve && !solved) return false;
  if (ev.Kind == RecordEventKind::Generated && e.Outcome != PuzzleOutcome::SolvedGenerated)
    return false;
  out = std::move(ev);
  return true;
}

void ApplyEvent(Statistics& s, const RecordEvent& ev) {
  const PuzzleEntry& e = ev.Puzzle;
  switch (ev.Kind) {
    case RecordEventKind::Saw:
      s.News.erase(std::remove_if(s.News.begin(), s.News.end(),
                                  [&e](const BestNews& n) {
                                    return n.Level == e.Level && n.PieceCode == e.PieceCode;
                                  }),
                   s.News.end());
      // Returns instead of breaking: a Saw event carries no puzzle key and must not reach
      // PlayedLast.
      return;
    case RecordEventKind::Start: {
      SettingRecord& r = s.Settings[{e.Level, e.PieceCode}];
      r.Started = Grown(r.Started);
      break;
    }
    case RecordEventKind::Solve:
      Solved(s, ev);
      break;
    case RecordEventKind::Generated:
      SolvedAsGenerated(s, e);
      break;
    // The other kinds change no count; they only refresh the puzzle's entry among those played
    // lately.
    default:
      break;
  }
  PlayedLast(s, e);
}

std::string JournalHeader(uint64_t generation) {
  std::string out = kJournalTitle;
  out += ' ';
  // The generation must not be 0, because ParseKey refuses it and FoldJournal would then not
  // recognise the header.
  out += KeyText(generation);
  out += '\n';
  return out;
}

// Does not move the mark in s. A caller that keeps the result must store Generation and End there,
// as Compact does, or a second fold of the same text counts its lines twice.
JournalFold FoldJournal(Statistics& s, const std::string& text) {
  JournalFold fold;
  size_t at = 0;
  const size_t firstEnd = text.find('\n');
  if (firstEnd != std::string::npos) {
    const std::vector<std::string> w = LineWords(text.substr(0, firstEnd));
    uint64_t gen = 0;
    if (w.size() == 4 && w[0] + ' ' + w[1] + ' ' + w[2] == kJournalTitle && ParseKey(w[3], gen)) {
      fold.Generation = gen;
      at = firstEnd + 1;
    }
  }
  fold.End = static_cast<int64_t>(at);
  // The header takes 36 bytes, so a mark at 500 in a matching journal of 800 bytes skips to byte
  // 500. A mark of another generation says nothing about this text, and reading starts after the
  // header.
  if (fold.Generation != 0 && s.Journal && s.Journal->Generation == fold.Generation &&
      s.Journal->Folded > fold.End) {
    // Folded already up to there; a mark beyond the end is no line of this journal's.
    if (static_cast<size_t>(s.Journal->Folded) > text.size()) return fold;
    at = static_cast<size_t>(s.Journal->Folded);
    fold.End = s.Journal->Folded;
  }
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // torn: its write was cut short
    RecordEvent ev;
    if (ParseEvent(text.substr(at, end - at), ev)) ApplyEvent(s, ev);
    // A line that did not parse is stepped over too and counts into End, so a later fold does not
    // try it again.
    at = end + 1;
    fold.End = static_cast<int64_t>(at);
  }
  return fold;
}

}  // namespace tesselka
