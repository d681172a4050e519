// SPDX-License-Identifier: MIT
#include "state/numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace tesselka {
namespace {

struct RoundCase {
  double In;
  long Out;
};

// Rounding halves upward would turn 2.5 into 3 where 2 is expected; 2.4999 and 2.5001 show that
// only exact halves follow the even rule.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const RoundCase cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},   {-1.5, -2},
                             {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-24.0, -24}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In;
}

TEST(ToInt16, RejectsWhatDoesNotFit) {
  int16_t v = 7;
  // The range applies to the rounded value: 32767.4 lies above the largest int16_t but rounds to
  // 32767 and fits.
  EXPECT_TRUE(ToInt16(32767.4, v));
  EXPECT_EQ(v, 32767);
  EXPECT_TRUE(ToInt16(-32768.5, v));  // halves to even: -32768
  EXPECT_EQ(v, -32768);
  EXPECT_FALSE(ToInt16(32767.5, v));  // rounds to 32768
  EXPECT_FALSE(ToInt16(-32769, v));
  EXPECT_FALSE(ToInt16(std::numeric_limits<double>::quiet_NaN(), v));
  EXPECT_FALSE(ToInt16(std::numeric_limits<double>::infinity(), v));
}

TEST(Round16, SaturatesFarPointerPositions) {
  EXPECT_EQ(Round16(1e9), 32767);
  EXPECT_EQ(Round16(-1e9), -32768);
  EXPECT_EQ(Round16(40.5), 40);
}

TEST(Div, DropsTheRemainderTowardZero) {
  // -24 / 32 is -0.75, which truncates to 0; flooring would give -1.
  EXPECT_EQ(Div(-24, 32), 0);
  EXPECT_EQ(Div(-34, 32), -1);
  EXPECT_EQ(Div(47, 16), 2);
}

}  // namespace
}  // namespace tesselka
