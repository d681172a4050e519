// SPDX-License-Identifier: MIT
#include "persist/record/statistics.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include "persist/files/damaged_copy.h"
#include "persist/files/file_io.h"

namespace tesselka {

namespace {

// Writes the summary of the record as lines of words and reads it back strictly. ParseStatistics
// checks the header, splits the lines and gives them to ParseLine, which goes by the first word
// and checks the others with the small parsers below. One bad line refuses the whole text, and
// LoadStatistics then moves the file aside and leaves the record empty. So whatever
// FormatStatistics writes has to stay within the limits ParseLine checks. The journal reads its
// words through the same parsers.
constexpr char kHeader[] = "Tesselka statistics 1";
// Cannot be mistaken for a value, because Number accepts digits only.
constexpr char kNone[] = "-";
// Beyond any real play time (some 30 000 years), and far from overflowing a sum.
constexpr int64_t kMaxMs = int64_t{1} << 50;

bool ValidLevel(int64_t v) {
  return v >= 4 && v <= 10;
}
bool ValidPiece(int64_t v) {
  // Leaves 0, 1, 10, 11, 20, 21, 30, 31, 40 and 41; 12 fails, as its units are 2. The test for
  // negatives is needed, since -9 % 10 is -9 and would pass the last one.
  return v >= 0 && v <= 41 && v % 10 <= 1;
}

template <typename T>
std::string Optional(const std::optional<T>& v) {
  return v ? std::to_string(*v) : std::string(kNone);
}

// Any run of blanks separates words, so no word is empty. A line of blanks alone gives no words,
// which ParseStatistics refuses.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A decimal number 0..max, digits only.
bool Number(const std::string& w, int64_t max, int64_t& out) {
  // The largest int64_t has 19 digits. A 19-digit number beyond it passes here and fails in
  // from_chars.
  if (w.empty() || w.size() > 19) return false;
  // from_chars would take a leading minus; this loop refuses it.
  for (char c : w)
    if (c < '0' || c > '9') return false;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  // By now out may hold a value above max, so a caller must not use it after false.
  return ec == std::errc() && end == w.data() + w.size() && out <= max;
}

template <typename T>
bool Int(const std::string& w, int64_t max, T& out) {
  int64_t v = 0;
  if (!Number(w, max, v)) return false;
  // The cast is not checked: max has to fit T, as 10 and 41 do for int16_t and kMaxCount for
  // int32_t.
  out = static_cast<T>(v);
  return true;
}

template <typename T>
bool OptionalInt(const std::string& w, int64_t max, std::optional<T>& out) {
  // A missing value reads as success with out emptied; false is left for words that are neither
  // "-" nor a number in range.
  if (w == kNone) {
    out.reset();
    return true;
  }
  T v{};
  if (!Int(w, max, v)) return false;
  out = v;
  return true;
}

// Takes just what KeyText prints: 16 digits, lower case, zeros in front. Zero is refused, which
// leaves it free to mean "no generation" in a JournalFold.
bool Key(const std::string& w, uint64_t& out) {
  if (w.size() != 16) return false;
  for (char c : w)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out, 16);
  return ec == std::errc() && end == w.data() + w.size() && out != 0;
}

bool Setting(const std::string& level, const std::string& piece, int16_t& l, int16_t& p) {
  // Int bounds each number before narrowing it, then the finer test follows. Level "3" is stored
  // in l and only then refused, so l and p may have changed when this returns false.
  return Int(level, 10, l) && ValidLevel(l) && Int(piece, 41, p) && ValidPiece(p);
}

constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

constexpr char kHinted[] = "hinted";

bool Flag(const std::string& w, bool& out) {
  if (w != "0" && w != "1") return false;
  out = w == "1";
  return true;
}

size_t SolvesOfSetting(const Statistics& s, int16_t level, int16_t piece) {
  size_t n = 0;
  for (const SolveEntry& e : s.Solves) n += e.Level == level && e.PieceCode == piece;
  return n;
}

}  // namespace

// Checks the shape and the ranges, not the calendar: day 31 passes in month 02. The length comes
// first, so that the indexes after it exist.
bool ValidDate(const std::string& w) {
  if (w.size() != 10 || w[4] != '-' || w[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (w[i] < '0' || w[i] > '9') return false;
  const int month = (w[5] - '0') * 10 + (w[6] - '0'), day = (w[8] - '0') * 10 + (w[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string KeyText(uint64_t key) {
  // Sixteen digits and the closing zero byte. The padding gives Key its fixed length: 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

// This and the two functions after it open the file's own parsers to the journal, so that an
// event's words obey the same rules as the summary's.
bool ParseKey(const std::string& w, uint64_t& out) {
  return Key(w, out);
}

bool ParseSetting(const std::string& level, const std::string& piece, int16_t& l, int16_t& p) {
  return Setting(level, piece, l, p);
}

bool ParseCount(const std::string& w, int64_t max, int64_t& out) {
  return Number(w, max, out);
}

namespace {

// Needs at least one word in w. On false, s may already hold earlier lines, so the caller has to
// drop it.
bool ParseLine(const std::vector<std::string>& w, Statistics& s) {
  // The hint counts came later, as a last word written only when there is something to
  // count: a record from before them, or without a hint, reads as it always did.
  if (w[0] == "setting" && (w.size() == 8 || w.size() == 9)) {
    int16_t level = 0, piece = 0;
    SettingRecord r;
    // A ninth word of 0 is refused, because FormatStatistics leaves the hint count out when it is
    // 0.
    if (!Setting(w[1], w[2], level, piece) || !Int(w[3], kMaxCount, r.Started) ||
        !Int(w[4], kMaxCount, r.Solved) || !Int(w[5], kMaxCount, r.Generated) ||
        !OptionalInt(w[6], kMaxMs, r.BestMs) || !OptionalInt(w[7], kMaxCount, r.FewestDrops) ||
        (w.size() == 9 && (!Int(w[8], kMaxCount, r.Hinted) || r.Hinted == 0)))
      return false;
    // emplace adds nothing when the setting is already there, so a second line for it refuses the
    // file.
    return s.Settings.emplace(SettingKey{level, piece}, r).second;
  }
  if (w[0] == "puzzle" && (w.size() == 7 || w.size() == 8)) {
    PuzzleEntry e;
    int outcome = 0;
    // Recent may not be full yet, so one line more than kRecentPuzzles refuses the file instead of
    // pushing an older puzzle out.
    if (!Key(w[1], e.Key) || !Setting(w[2], w[3], e.Level, e.PieceCode) ||
        !Int(w[4], kMaxMs, e.ElapsedMs) || !Int(w[5], kMaxCount, e.Drops) ||
        !Int(w[6], 3, outcome) || s.Recent.size() >= kRecentPuzzles ||
        (w.size() == 8 && w[7] != kHinted))
      return false;
    e.Hinted = w.size() == 8;
    // PlayedLast keeps one entry a key, so a repeated key is no list it could have made.
    for (const PuzzleEntry& other : s.Recent)
      if (other.Key == e.Key) return false;
    e.Outcome = static_cast<PuzzleOutcome>(outcome);
    // The order of the lines is the order of play: the last one read is the puzzle played last.
    s.Recent.push_back(e);
    return true;
  }
  if (w[0] == "solve" && w.size() == 10) {
    SolveEntry e;
    // The setting's solves are counted before this one joins them, so exactly kHistoryPerSetting
    // lines fit. Unlike puzzle lines, solves may repeat a key.
    if (!Key(w[1], e.Key) || !Setting(w[2], w[3], e.Level, e.PieceCode) ||
        !Int(w[4], kMaxMs, e.TimeMs) || !Int(w[5], kMaxCount, e.Drops) ||
        !Flag(w[6], e.Generated) || !Flag(w[7], e.Hinted) || !ValidDate(w[8]) ||
        !Int(w[9], kMaxMs, e.When) ||
        SolvesOfSetting(s, e.Level, e.PieceCode) >= kHistoryPerSetting)
      return false;
    e.Date = w[8];
    s.Solves.push_back(e);
    return true;
  }
  // A second journal line fails this test and falls through to the refusal at the end.
  if (w[0] == "journal" && w.size() == 3 && !s.Journal) {
    JournalMark m;
    if (!Key(w[1], m.Generation) || !Int(w[2], kMaxMs, m.Folded)) return false;
    s.Journal = m;
    return true;
  }
  if (w[0] == "news" && w.size() == 7) {
    BestNews n;
    // News without a new time or new drops is refused; Bests never makes such an entry.
    if (!Setting(w[1], w[2], n.Level, n.PieceCode) || !OptionalInt(w[3], kMaxMs, n.TimeMs) ||
        !OptionalInt(w[4], kMaxMs, n.PreviousMs) || !OptionalInt(w[5], kMaxCount, n.Drops) ||
        !OptionalInt(w[6], kMaxCount, n.PreviousDrops) || (!n.TimeMs && !n.Drops))
      return false;
    s.News.push_back(n);
    return true;
  }
  // An unknown first word or a wrong number of words ends here, so a new kind of line makes the
  // whole summary unreadable to code that lacks it.
  return false;
}

}  // namespace

// One line of words with a space between them, appended a word at a time: GCC 12 at -O3
// warns falsely about the chains of operator+ this would otherwise be.
static void AppendLine(std::string& out, const std::vector<std::string>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    out += words[i];
  }
  out += '\n';
}

std::string FormatStatistics(const Statistics& s) {
  std::string out = kHeader;
  out += '\n';
  out +=
      "# setting LEVEL PIECE STARTED SOLVED AS-GENERATED BEST-MS FEWEST-DROPS\n"
      "# puzzle KEY LEVEL PIECE TIME-MS DROPS OUTCOME(0 open, 1 solved, 2 as generated, 3 found "
      "solved), the one in play last\n"
      "# news LEVEL PIECE TIME-MS PREVIOUS-MS DROPS PREVIOUS-DROPS\n"
      "# '-' where there is no value; PIECE is the piece code: class - 1 in tens, B in units\n"
      "# after a hint: a setting's solves with hints follow FEWEST-DROPS, a puzzle ends in "
      "'hinted'\n";
  for (const auto& [key, r] : s.Settings) {
    std::vector<std::string> w = {"setting",
                                  std::to_string(key.first),
                                  std::to_string(key.second),
                                  std::to_string(r.Started),
                                  std::to_string(r.Solved),
                                  std::to_string(r.Generated),
                                  Optional(r.BestMs),
                                  Optional(r.FewestDrops)};
    // The ninth word appears only above 0, matching what ParseLine accepts.
    if (r.Hinted) w.push_back(std::to_string(r.Hinted));
    AppendLine(out, w);
  }
  // These explaining lines come only with something to explain. The reader skips them for their
  // leading '#'.
  if (!s.Solves.empty() || s.Journal)
    out +=
        "# solve KEY LEVEL PIECE TIME-MS DROPS AS-GENERATED(0/1) HINTED(0/1) DATE SECONDS, oldest "
        "first\n"
        "# journal GENERATION BYTES: how much of the journal beside this file is counted here\n";
  for (const PuzzleEntry& e : s.Recent) {
    std::vector<std::string> w = {"puzzle",
                                  KeyText(e.Key),
                                  std::to_string(e.Level),
                                  std::to_string(e.PieceCode),
                                  std::to_string(e.ElapsedMs),
                                  std::to_string(e.Drops),
                                  std::to_string(static_cast<int>(e.Outcome))};
    if (e.Hinted) w.emplace_back(kHinted);
    AppendLine(out, w);
  }
  for (const BestNews& n : s.News)
    AppendLine(out,
               {"news", std::to_string(n.Level), std::to_string(n.PieceCode), Optional(n.TimeMs),
                Optional(n.PreviousMs), Optional(n.Drops), Optional(n.PreviousDrops)});
  // Written in the order held, oldest first. Remember relies on that order after a reload, when it
  // erases the first solve it finds of a setting.
  for (const SolveEntry& e : s.Solves)
    AppendLine(out, {"solve", KeyText(e.Key), std::to_string(e.Level), std::to_string(e.PieceCode),
                     std::to_string(e.TimeMs), std::to_string(e.Drops), e.Generated ? "1" : "0",
                     e.Hinted ? "1" : "0", e.Date, std::to_string(e.When)});
  if (s.Journal)
    AppendLine(out, {"journal", KeyText(s.Journal->Generation), std::to_string(s.Journal->Folded)});
  return out;
}

bool ParseStatistics(const std::string& text, Statistics& out) {
  std::istringstream in(text);
  std::string line;
  // The whole first line has to match, its number included, before anything else is read.
  if (!std::getline(in, line) || line != kHeader) return false;
  // Collected here and moved out only after the last line passed, so a refused text leaves out as
  // it was.
  Statistics s;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = Words(line);
    if (w.empty() || !ParseLine(w, s)) return false;
  }
  out = std::move(s);
  return true;
}

std::string DamagedStatisticsPath(const std::string& path) {
  return path + ".damaged";
}

StatisticsLoad LoadStatistics(const std::string& path, Statistics& out) {
  // Emptied first, so that Missing and KeptAside both hand back an empty record instead of what
  // the caller had in it.
  out = Statistics{};
  std::string text;
  int error = 0;
  if (ReadRegularFile(path, kReadLimit, text, &error)) {
    Statistics read;
    // Text that does not parse returns nothing here and goes on to the move below, as does a read
    // that failed with anything but ENOENT.
    if (ParseStatistics(text, read)) {
      out = std::move(read);
      return StatisticsLoad::Read;
    }
  } else if (error == ENOENT) {
    return StatisticsLoad::Missing;  // no file, or a link to one not made yet
  }
  // Kept for the player to look at, out of the way of the new record: a FIFO, a device or a
  // huge file under the name are moved aside as a damaged file is, never read.
  MoveAside(path, DamagedStatisticsPath(path));
  return StatisticsLoad::KeptAside;
}

bool SaveStatistics(const std::string& path, const Statistics& s, int* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  // The error in ec is not looked at; the result reported is that of ReplaceFile.
  if (!folder.empty()) fs::create_directories(folder, ec);
  return ReplaceFile(path, FormatStatistics(s), error);
}

// Rounds down to whole seconds and shows a negative time as 0:00. 3725999 ms gives 3725 s, so 1
// hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05". Below an hour the minutes are not padded:
// 65000 ms gives "1:05".
std::string FormatDuration(int64_t ms) {
  const int64_t total = ms < 0 ? 0 : ms / 1000;
  const int64_t h = total / 3600, m = total / 60 % 60, sec = total % 60;
  char text[32];
  if (h > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(h),
                  static_cast<long long>(m), static_cast<long long>(sec));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(m),
                  static_cast<long long>(sec));
  return text;
}

}  // namespace tesselka
