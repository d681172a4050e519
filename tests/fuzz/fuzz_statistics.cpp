// SPDX-License-Identifier: MIT
// Any bytes as the record of games and as the journal beside it: reading never fails loudly,
// and what it accepts is a record the game can follow and write back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "persist/record/journal.h"
#include "persist/record/statistics.h"
#include "session/statistics_keeper.h"

namespace tesselka::fuzz {
namespace {

bool InRange(const Statistics& s) {
  for (const auto& [key, r] : s.Settings) {
    if (key.first < 4 || key.first > 10 || key.second < 0 || key.second % 10 > 1) return false;
    if (r.Started < 0 || r.Solved < 0 || r.Generated < 0) return false;
    if ((r.BestMs && *r.BestMs < 0) || (r.FewestDrops && *r.FewestDrops < 0)) return false;
  }
  if (s.Recent.size() > kRecentPuzzles) return false;
  for (const PuzzleEntry& e : s.Recent)
    if (e.Key == 0 || e.ElapsedMs < 0 || e.Drops < 0 || static_cast<int>(e.Outcome) < 0 ||
        static_cast<int>(e.Outcome) > 3)
      return false;
  for (const BestNews& n : s.News)
    if (!n.TimeMs && !n.Drops) return false;
  for (const SolveEntry& e : s.Solves)
    if (e.Key == 0 || e.TimeMs < 0 || e.Drops < 0 || !ValidDate(e.Date) || e.When < 0) return false;
  return true;
}

// The bytes as a journal, folded into what the summary held: whatever the lines, the record
// that comes of it is one the game writes and reads back as it is.
void FoldAsJournal(const std::string& text, const Statistics& summary) {
  Statistics folded = summary;
  const JournalFold fold = FoldJournal(folded, text);
  Require(fold.End >= 0 && static_cast<size_t>(fold.End) <= text.size(),
          "the journal was folded beyond its end");
  Require(InRange(folded), "a folded journal holds a value out of range");
  Statistics back;
  Require(ParseStatistics(FormatStatistics(folded), back) && back == folded,
          "the folded record does not read back as written");
}

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tesselka;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Statistics s;
  if (!ParseStatistics(text, s)) {
    fuzz::Require(s == Statistics{}, "a refused text left something in the record");
    fuzz::FoldAsJournal(text, s);
    return 0;
  }
  fuzz::FoldAsJournal(text, s);
  fuzz::Require(fuzz::InRange(s), "an accepted record holds a value out of range");
  const std::string written = FormatStatistics(s);
  Statistics back;
  fuzz::Require(ParseStatistics(written, back), "the record's own text is refused");
  fuzz::Require(back == s, "the record does not read back as written");

  // The game follows it: the puzzle in play taken up, played and solved; the record stays
  // one the game can write and read.
  GameState g;
  g.Level = 5;
  g.PieceCode = 11;
  SetArea(g);
  g.SolColor[5][5] = static_cast<int16_t>(1 + size % 18);
  g.SolLinks[5][5] = static_cast<int16_t>(size % 16);
  StatisticsKeeper k(s);
  k.Observe(g, 0);
  k.Dropped();
  g.ResultState = static_cast<int16_t>(1 + size % 2);
  k.Observe(g, 1'000);
  k.TakeNews();
  const Statistics& after = k.Record(2'000);
  fuzz::Require(fuzz::InRange(after), "following the game broke the record");
  fuzz::Require(ParseStatistics(FormatStatistics(after), back) && back == after,
                "the followed record does not read back as written");
  return 0;
}
