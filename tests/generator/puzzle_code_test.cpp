// SPDX-License-Identifier: MIT
// Puzzle codes: every generated puzzle's short code and every solution's long code make that
// puzzle again and give the same code back; texts that are not codes are refused.
#include "generator/puzzle_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generator/big_number.h"
#include "generator/new_puzzle.h"
#include "test_boards.h"

namespace tesselka {
namespace {

constexpr int16_t kPieces[] = {0, 1, 10, 11, 20, 21, 30, 31, 40, 41};
constexpr int kSeedsPerSetting = 12;

GameState Generated(int16_t level, int16_t piece, uint64_t seed) {
  GameState s;
  s.Level = level;
  s.PieceCode = piece;
  SetArea(s);
  MakePuzzleFromSeed(s, seed);
  return s;
}

GameState Made(const CodedPuzzle& p) {
  GameState s;
  MakeCodedPuzzle(s, p);
  return s;
}

bool SamePuzzle(const GameState& a, const GameState& b) {
  return a.Level == b.Level && a.PieceCode == b.PieceCode && a.AreaFirst == b.AreaFirst &&
         a.GroupCount == b.GroupCount && a.SolColor == b.SolColor && a.SolLinks == b.SolLinks &&
         a.BoardColor == b.BoardColor && a.BoardLinks == b.BoardLinks;
}

bool InAlphabet(const std::string& code) {
  for (const char c : code)
    if (!std::strchr(kCodeAlphabet, c)) return false;
  return true;
}

// Seeds spread over all 64 bits, the two ends included.
uint64_t SeedFor(int i) {
  if (i == 0) return 0;
  if (i == 1) return ~uint64_t{0};
  return Random(static_cast<uint64_t>(i)).Bits();
}

TEST(PuzzleCode, EveryGeneratedPuzzleHasAShortCodeThatMakesItAgain) {
  for (int16_t level = kMinLevel; level <= kMaxLevel; ++level)
    for (const int16_t piece : kPieces)
      for (int i = 0; i < kSeedsPerSetting; ++i) {
        const uint64_t seed = SeedFor(i);
        SCOPED_TRACE(testing::Message()
                     << "level " << level << " piece " << piece << " seed " << seed);
        const GameState s = Generated(level, piece, seed);
        const std::optional<std::string> code = PuzzleCode(s);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->size(), kShortCodeLength);
        EXPECT_TRUE(InAlphabet(*code)) << *code;
        const std::optional<CodedPuzzle> p = DecodePuzzleCode(*code);
        ASSERT_TRUE(p) << *code;
        EXPECT_EQ(p->Seed, seed);
        const GameState again = Made(*p);
        EXPECT_TRUE(SamePuzzle(again, s)) << *code;
        EXPECT_EQ(again.PuzzleSeed, seed);
        EXPECT_EQ(PuzzleCode(again), code);
      }
}

TEST(PuzzleCode, ASolutionWithoutItsSeedHasALongCodeThatSpellsIt) {
  for (int16_t level = kMinLevel; level <= kMaxLevel; ++level)
    for (const int16_t piece : kPieces)
      for (int i = 0; i < kSeedsPerSetting / 3; ++i) {
        SCOPED_TRACE(testing::Message() << "level " << level << " piece " << piece << " i " << i);
        GameState s = Generated(level, piece, SeedFor(i));
        s.PuzzleSeed.reset();  // as read from the state file
        const std::optional<std::string> code = PuzzleCode(s);
        ASSERT_TRUE(code);
        EXPECT_GT(code->size(), kShortCodeLength);
        EXPECT_TRUE(InAlphabet(*code)) << *code;
        const std::optional<CodedPuzzle> p = DecodePuzzleCode(*code);
        ASSERT_TRUE(p) << *code;
        EXPECT_FALSE(p->Seed);
        const GameState again = Made(*p);
        EXPECT_EQ(again.Level, level);
        EXPECT_EQ(again.PieceCode, piece);
        EXPECT_EQ(again.GroupCount, s.GroupCount);
        EXPECT_EQ(again.SolColor, s.SolColor);
        EXPECT_EQ(again.SolLinks, s.SolLinks);
        EXPECT_FALSE(again.PuzzleSeed);
        // A tray of its own, laid out as a new puzzle's: every tile once, and the same tray
        // every time the code is played.
        EXPECT_EQ(fixtures::BoardTiles(again), fixtures::SolutionTiles(again));
        EXPECT_TRUE(SamePuzzle(Made(*p), again));
        EXPECT_EQ(PuzzleCode(again), code);
      }
}

// A level-4 solution of three colours, each row pair one network.
GameState HandMade() {
  GameState s;
  fixtures::SetLevel(s, 4);
  s.PieceCode = 21;
  fixtures::DrawPicture(
      s.SolColor, s.SolLinks, s.AreaFirst, s.AreaFirst,
      {"1-1-1-1", "|     |", "1-1 2 1", "    |  ", "3-3 2-2", "| |   |", "3-3 2-2"});
  s.GroupCount = 3;
  return s;
}

TEST(PuzzleCode, AStaleSeedGivesTheLongCodeOfThePuzzleInPlay) {
  // A seed left over from another puzzle must not name that puzzle.
  GameState s = Generated(6, 20, 7);
  const GameState other = Generated(6, 20, 8);
  s.SolColor = other.SolColor;
  s.SolLinks = other.SolLinks;
  s.GroupCount = other.GroupCount;
  const std::optional<CodedPuzzle> p = PuzzleOf(s);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->Seed);
  EXPECT_EQ(p->SolColor, other.SolColor);
  // The same for a hand-made solution, and for a seed with the settings changed under it.
  GameState h = HandMade();
  h.PuzzleSeed = 7;
  ASSERT_TRUE(PuzzleOf(h));
  EXPECT_FALSE(PuzzleOf(h)->Seed);
  GameState changed = Generated(6, 20, 7);
  changed.PieceCode = 21;
  ASSERT_TRUE(PuzzleOf(changed));
  EXPECT_FALSE(PuzzleOf(changed)->Seed);
}

TEST(PuzzleCode, APuzzleNoCodeCanMakeHasNone) {
  struct Case {
    const char* name;
    void (*spoil)(GameState&);
  };
  const Case cases[] = {
      {"as made", [](GameState&) {}},
      {"a free cell in the area", [](GameState& s) { s.SolColor[s.AreaLast][s.AreaLast] = 0; }},
      {"a colour beyond the area", [](GameState& s) { s.SolColor[0][0] = 1; }},
      {"a pipe into another colour",
       [](GameState& s) { s.SolColor[s.AreaFirst + 1][s.AreaFirst + 2] = 1; }},
      {"a pipe with no pipe to meet it",
       [](GameState& s) { s.SolLinks[s.AreaFirst][s.AreaFirst] &= ~LinkBit(0); }},
      {"a pipe out of the area",
       [](GameState& s) { s.SolLinks[s.AreaFirst][s.AreaLast] |= LinkBit(0); }},
      {"a colour in two networks",
       [](GameState& s) {
         s.SolLinks[s.AreaFirst + 1][s.AreaFirst] &= ~(LinkBit(3) | LinkBit(0));
         s.SolLinks[s.AreaFirst][s.AreaFirst] &= ~LinkBit(1);
         s.SolLinks[s.AreaFirst + 1][s.AreaFirst + 1] &= ~LinkBit(2);
       }},
      {"a colour skipped",
       [](GameState& s) {
         for (auto& row : s.SolColor)
           for (int16_t& c : row) c = c == 3 ? 4 : c;
         s.GroupCount = 4;
       }},
      {"a group count the solution does not have", [](GameState& s) { s.GroupCount = 4; }},
      {"a piece setting beyond the list", [](GameState& s) { s.PieceCode = 12; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = HandMade();
    c.spoil(s);
    const bool asMade = std::string(c.name) == "as made";
    EXPECT_EQ(PuzzleCode(s).has_value(), asMade);
    EXPECT_EQ(ValidArrangement(s.Level, s.SolColor, s.SolLinks),
              asMade || std::string(c.name).starts_with("a group count") ||
                  std::string(c.name).starts_with("a piece setting"));
  }
}

// The check character as the codes define it, written out here: with the character at i
// (from 0) weighted by 3^(i + 1) mod 31, the check character included, a code sums to 0.
char CheckChar(const std::string& data) {
  int sum = 0, weight = 1;
  for (const char c : data) {
    weight = weight * 3 % 31;
    sum = (sum + static_cast<int>(std::strchr(kCodeAlphabet, c) - kCodeAlphabet) * weight) % 31;
  }
  weight = weight * 3 % 31;
  for (int check = 0; check < 31; ++check)
    if ((sum + check * weight) % 31 == 0) return kCodeAlphabet[check];
  return '?';
}

// A code's text for the number n in `digits` characters, with its check character.
std::string CodeOf(BigNumber n, int digits) {
  std::string data(static_cast<size_t>(digits), ' ');
  for (int i = digits; i-- > 0;) data[static_cast<size_t>(i)] = kCodeAlphabet[n.DivMod(31)];
  EXPECT_TRUE(n.IsZero()) << "the number needs more digits";
  return data + CheckChar(data);
}

TEST(PuzzleCode, CaseSpacesAndDashesAreForgiven) {
  const std::string code = *PuzzleCode(Generated(7, 31, 99));
  const std::string longCode = *PuzzleCode(HandMade());
  auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return t;
  };
  const std::vector<std::string> texts = {
      lower(code),
      code.substr(0, 4) + "-" + code.substr(4, 4) + "-" + code.substr(8, 4) + "-" + code.substr(12),
      "  " + code.substr(0, 8) + " " + lower(code.substr(8)) + " ",
      "-" + code + "--",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(DecodePuzzleCode(t), DecodePuzzleCode(code));
  }
  EXPECT_EQ(DecodePuzzleCode(lower(longCode) + " "), DecodePuzzleCode(longCode));
  EXPECT_EQ(DecodePuzzleCode(longCode)->SolColor, HandMade().SolColor);
}

TEST(PuzzleCode, TextsThatAreNotCodesAreRefused) {
  const std::string code = *PuzzleCode(Generated(7, 31, 99));
  const std::string longCode = *PuzzleCode(HandMade());
  ASSERT_TRUE(DecodePuzzleCode(code));
  ASSERT_TRUE(DecodePuzzleCode(longCode));

  // A number beyond the settings' list in the short code's 15 digits.
  BigNumber tooBig;
  tooBig.MulAdd(1, 70);
  tooBig.MulAdd(uint64_t{1} << 32, 0);
  tooBig.MulAdd(uint64_t{1} << 32, 0);
  // A level-4 long code whose head names level 5: the length is of level 4.
  BigNumber wrongLevel;
  wrongLevel.MulAdd(1, 10);
  for (int c = 0; c < 16; ++c) wrongLevel.MulAdd(72, 0);
  // A level-4 long code whose head is beyond the settings' list.
  BigNumber longTooBig;
  longTooBig.MulAdd(1, 70);
  for (int c = 0; c < 16; ++c) longTooBig.MulAdd(72, 0);
  // A level-4 long code of one colour without a pipe: sixteen networks of one colour.
  BigNumber unjoined;
  for (int c = 0; c < 16; ++c) unjoined.MulAdd(72, 0);

  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"spaces and dashes only", " - -"},
      {"one character", "2"},
      {"a character short", code.substr(0, 15)},
      {"a character too many", code + "2"},
      {"a tab", code.substr(0, 8) + "\t" + code.substr(8)},
      {"a newline at the end", code + "\n"},
      {"an underscore", code.substr(0, 8) + "_" + code.substr(8)},
      {"zero for O", std::string("0") + code.substr(1)},
      {"one", code.substr(0, 15) + "1"},
      {"capital O", "O" + code.substr(1)},
      {"capital I", "I" + code.substr(1)},
      {"capital L", "L" + code.substr(1)},
      {"small l", "l" + code.substr(1)},
      {"a byte beyond ASCII", "\xC3\x89" + code.substr(1)},
      {"a NUL inside", std::string(code.substr(0, 4)) + std::string(1, '\0') + code.substr(4)},
      {"the short code's number too big", CodeOf(tooBig, 15)},
      {"a long code's head of another level", CodeOf(wrongLevel, 22)},
      {"a long code's head beyond the list", CodeOf(longTooBig, 22)},
      {"a long code that is no arrangement", CodeOf(unjoined, 22)},
      {"a long code a character short", longCode.substr(1)},
      {"far too long", std::string(100000, 'A')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodePuzzleCode(c.text));
  }
  // A code is refused with any one character changed, and with any two neighbours swapped.
  for (const std::string& good : {code, longCode})
    for (size_t i = 0; i < good.size(); ++i) {
      for (const char* a = kCodeAlphabet; *a; ++a) {
        if (*a == good[i]) continue;
        std::string t = good;
        t[i] = *a;
        EXPECT_FALSE(DecodePuzzleCode(t)) << t;
      }
      if (i + 1 < good.size() && good[i] != good[i + 1]) {
        std::string t = good;
        std::swap(t[i], t[i + 1]);
        EXPECT_FALSE(DecodePuzzleCode(t)) << t;
      }
    }
}

TEST(PuzzleCode, PlayingACodeIsANewPuzzle) {
  Game g(3);
  fixtures::RecordingScreen view;
  g.View = &view;
  NewPuzzle(g);
  g.State.BoardColor = g.State.SolColor;
  g.State.BoardLinks = g.State.SolLinks;
  SetResult(g, kResultGenerated);
  g.State.Hold.DragState = kHoldSingle;
  const std::optional<CodedPuzzle> p = DecodePuzzleCode(*PuzzleCode(Generated(9, 40, 2)));
  ASSERT_TRUE(p);
  NewPuzzleFromCode(g, *p);
  EXPECT_TRUE(SamePuzzle(g.State, Generated(9, 40, 2)));
  EXPECT_EQ(g.State.ResultState, kNoResult);
  EXPECT_FALSE(view.TimerOn());
  EXPECT_EQ(g.State.Hold.DragState, kHoldNothing);
  EXPECT_EQ(g.State.AreaFirst, 3);
}

TEST(PuzzleCode, NewPuzzleRecordsTheSeedThatMakesIt) {
  Game g(42);
  fixtures::RecordingScreen view;
  g.View = &view;
  for (int i = 0; i < 5; ++i) {
    NewPuzzle(g);
    ASSERT_TRUE(g.State.PuzzleSeed);
    EXPECT_TRUE(
        SamePuzzle(g.State, Generated(g.State.Level, g.State.PieceCode, *g.State.PuzzleSeed)));
  }
}

}  // namespace
}  // namespace tesselka
