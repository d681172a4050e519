// SPDX-License-Identifier: MIT
// Where help and statistics open: beside the game where the screen has room, else where they
// hide least of the board.
#include "geometry/beside_place.h"

#include <gtest/gtest.h>

namespace tesselka {
namespace {

// The board of a game window at (x, y): its frame and tool bar above the 512-pixel board.
ScreenRect BoardOf(const ScreenRect& game) {
  return {game.X + 2, game.Y + game.H - 514, 512, 512};
}

TEST(PlaceBesideGame, BesideWhereThereIsRoomElseWhereItHidesLeastOfTheBoard) {
  const ScreenRect screen{0, 0, 1280, 1024};
  struct Case {
    const char* name;
    ScreenRect game;
    int w, h;
    ScreenRect available;
    ScreenRect want;
  };
  const Case cases[] = {
      {"room on the right", {100, 100, 516, 600}, 620, 640, screen, {624, 100, 620, 640}},
      {"room on the left only", {650, 100, 516, 600}, 620, 640, screen, {22, 100, 620, 640}},
      {"slid up to stay on the screen",
       {100, 500, 516, 600},
       620,
       640,
       screen,
       {624, 384, 620, 640}},
      {"room below only", {300, 20, 700, 480}, 620, 500, screen, {300, 508, 620, 500}},
      {"room above only", {300, 520, 700, 480}, 620, 500, screen, {300, 12, 620, 500}},
      // The game centred on 1280 x 1024 with the 620 x 640 help: no side has room, and the
      // left edge of the screen hides less of the board than the right one.
      {"centred, 1280 x 1024", {383, 230, 516, 564}, 620, 640, screen, {0, 0, 620, 640}},
      {"a panel on the left",
       {383, 230, 516, 564},
       620,
       640,
       {60, 0, 1220, 1024},
       {660, 0, 620, 640}},
      {"larger than the screen keeps its corner on it",
       {0, 0, 516, 564},
       1400,
       1100,
       screen,
       {0, 0, 1400, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect r = PlaceBesideGame(c.game, BoardOf(c.game), c.w, c.h, c.available);
    EXPECT_EQ(r.X, c.want.X);
    EXPECT_EQ(r.Y, c.want.Y);
    EXPECT_EQ(r.W, c.w);
    EXPECT_EQ(r.H, c.h);
  }
}

// Whatever the game's place, the window is on the screen, and it covers the board only when no
// place beside the game has room, and then no more than a place on the screen must.
TEST(PlaceBesideGame, OnTheScreenAndOffTheBoardWheneverItCanBe) {
  const ScreenRect screen{0, 0, 1280, 1024};
  for (int x = -100; x <= 900; x += 50)
    for (int y = -50; y <= 600; y += 50) {
      SCOPED_TRACE(testing::Message() << "game at " << x << "," << y);
      const ScreenRect game{x, y, 516, 564};
      const ScreenRect board = BoardOf(game);
      const ScreenRect r = PlaceBesideGame(game, board, 500, 480, screen);
      EXPECT_GE(r.X, 0);
      EXPECT_GE(r.Y, 0);
      EXPECT_LE(r.X + r.W, 1280);
      EXPECT_LE(r.Y + r.H, 1024);
      // Every corner of the screen is a place it could have had.
      const ScreenRect corners[] = {
          {0, 0, 500, 480}, {780, 0, 500, 480}, {0, 544, 500, 480}, {780, 544, 500, 480}};
      for (const ScreenRect& k : corners) EXPECT_LE(Overlap(r, board), Overlap(k, board));
    }
}

}  // namespace
}  // namespace tesselka
