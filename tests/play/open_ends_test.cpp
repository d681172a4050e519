// SPDX-License-Identifier: MIT
#include "play/open_ends.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "test_boards.h"

namespace tesselka {
namespace {

// The open ends of a board as a picture of the 4 x 4 play area: per cell '.' none, or the
// directions of its open ends as letters r, d, l, u, cells separated by spaces.
std::string EndsText(const OpenEnds& o, const GameState& s) {
  std::string out;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y) {
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      if (x > s.AreaFirst) out += ' ';
      const int16_t m = o.Ends[y][x];
      if (m == 0) out += '.';
      for (int d = 0; d < kDirections; ++d)
        if (m & LinkBit(d)) out += "rdlu"[d];
    }
    out += '\n';
  }
  return out;
}

std::string Lines(std::initializer_list<std::string_view> rows) {
  std::string out;
  for (std::string_view r : rows) (out += r) += '\n';
  return out;
}

struct Case {
  const char* Name;
  std::vector<std::string_view> Area;  // a picture of the 4 x 4 play area
  std::string Ends;
  std::vector<int> Split;  // colours in more than one network
};

TEST(OpenEnds, MarksEveryEndWithoutAPartnerAndEveryColourInPieces) {
  const Case cases[] = {
      {"a finished board: nothing",
       {"1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"},
       Lines({". . . .", ". . . .", ". . . .", ". . . ."}),
       {}},
      {"an empty play area: nothing", {}, Lines({". . . .", ". . . .", ". . . .", ". . . ."}), {}},
      {"a pipe into a free cell is open, the free cell unmarked",
       {"1>. . .", "", ". . . .", "", ". . . .", "", ". . . ."},
       Lines({"r . . .", ". . . .", ". . . .", ". . . ."}),
       {}},
      {"a pipe that meets a tile without a pipe back: only that end",
       {"1>1 . .", "", ". . . .", "", ". . . .", "", ". . . ."},
       Lines({"r . . .", ". . . .", ". . . .", ". . . ."}),
       {1}},
      {"matching pipes of two colours: both ends",
       {"1-2 . .", "", ". . . .", "", ". . . .", "", ". . . ."},
       Lines({"r l . .", ". . . .", ". . . .", ". . . ."}),
       {}},
      {"a colour in two networks, every pipe matched",
       {"1-1 2-2", "      |", "2-2 . 2", "", "1-1 . .", "", ". . . ."},
       Lines({". . . .", ". . . .", ". . . .", ". . . ."}),
       {1, 2}},
      {"a colour whose tiles touch without joining is in pieces",
       {"3 3 . .", "", ". . . .", "", ". . . .", "", ". . . ."},
       Lines({". . . .", ". . . .", ". . . .", ". . . ."}),
       {3}},
      {"colours 10 and 18 counted apart from 1 and 9",
       {"a-a i . ", "", ". . i . ", "", ". . . .", "", ". . . ."},
       Lines({". . . .", ". . . .", ". . . .", ". . . ."}),
       {18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameState s;
    fixtures::SetLevel(s, 4);
    if (!c.Area.empty()) fixtures::DrawPicture(s.BoardColor, s.BoardLinks, 6, 6, c.Area);
    const OpenEnds o = FindOpenEnds(s);
    EXPECT_EQ(EndsText(o, s), c.Ends);
    std::vector<int> split;
    for (int k = 1; k <= kMaxColors; ++k)
      if (o.Split[k]) split.push_back(k);
    EXPECT_EQ(split, c.Split);
    EXPECT_EQ(o.Any(),
              c.Ends != Lines({". . . .", ". . . .", ". . . .", ". . . ."}) || !c.Split.empty());
  }
}

TEST(OpenEnds, TilesInTheMarginAreNeitherMarkedNorPartners) {
  GameState s;
  fixtures::SetLevel(s, 4);  // area 6..9
  // A margin pair joined across the area's left edge, and two margin tiles of one colour far
  // apart: neither is a network of the area.
  fixtures::PutPicture(s, 5, 6, {"1-1"});
  fixtures::PutPicture(s, 0, 0, {"2 . 2"});
  fixtures::PutPicture(s, 1, 1, {"3>"});
  const OpenEnds o = FindOpenEnds(s);
  EXPECT_EQ(o.Ends[6][6], LinkBit(2));
  EXPECT_EQ(o.Ends[6][5], 0);
  EXPECT_EQ(o.Ends[1][1], 0);
  EXPECT_FALSE(o.Split[1]);
  EXPECT_FALSE(o.Split[2]);
}

TEST(OpenEnds, PipesLeadingOutOfThePlayAreaAreOpenOnEverySide) {
  GameState s;
  fixtures::SetLevel(s, 4);  // area 6..9
  struct Pipe {
    int X, Y, D;
  };
  const Pipe pipes[] = {{6, 6, 3}, {6, 7, 2}, {9, 7, 0}, {7, 9, 1}};
  for (const Pipe& p : pipes) {
    s.BoardColor[p.Y][p.X] = 4;
    s.BoardLinks[p.Y][p.X] = LinkBit(p.D);
  }
  // A partner waiting in the margin does not count: the play area is what must be whole.
  fixtures::PutPicture(s, 5, 7, {"4"});
  s.BoardLinks[7][5] = LinkBit(0);
  const OpenEnds o = FindOpenEnds(s);
  for (const Pipe& p : pipes) {
    SCOPED_TRACE(testing::Message() << "(" << p.X << ", " << p.Y << ")");
    EXPECT_EQ(o.Ends[p.Y][p.X], LinkBit(p.D));
  }
  EXPECT_EQ(o.Ends[7][5], 0);
}

TEST(OpenEnds, AFullLevelTenAreaOfOneColourIsOneNetwork) {
  GameState s;
  fixtures::SetLevel(s, 10);
  // A comb: every column joined downwards, the top row joined across.
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      s.BoardColor[y][x] = 5;
      int16_t m = 0;
      if (y > s.AreaFirst) m |= LinkBit(3);
      if (y < s.AreaLast) m |= LinkBit(1);
      if (y == s.AreaFirst && x > s.AreaFirst) m |= LinkBit(2);
      if (y == s.AreaFirst && x < s.AreaLast) m |= LinkBit(0);
      s.BoardLinks[y][x] = m;
    }
  const OpenEnds o = FindOpenEnds(s);
  EXPECT_FALSE(o.Any());
  // Cutting the comb's spine in the middle leaves two networks and two open ends.
  s.BoardLinks[3][7] = static_cast<int16_t>(s.BoardLinks[3][7] & ~LinkBit(0));
  const OpenEnds cut = FindOpenEnds(s);
  EXPECT_TRUE(cut.Split[5]);
  EXPECT_EQ(cut.Ends[3][8], LinkBit(2));
  EXPECT_EQ(cut.Ends[3][7], 0);
}

}  // namespace
}  // namespace tesselka
