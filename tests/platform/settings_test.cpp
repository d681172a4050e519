// SPDX-License-Identifier: MIT
// The settings interface's text forms and its in-memory store: what a key reads as when it
// was never written, was written as something else, or was damaged by hand.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <climits>

namespace tesselka {
namespace {

TEST(ParseBool, AcceptsOnlyItsOwnForms) {
  struct Case {
    const char* Text;
    bool Ok, Value;
  } cases[] = {
      {"true", true, true},    {"false", true, false},  {"1", true, true},
      {"0", true, false},      {"", false, false},      {"yes", false, false},
      {"TRUE ", false, false}, {" true", false, false}, {"2", false, false},
  };
  for (const Case& k : cases) {
    bool v = !k.Value;  // left alone on failure
    const bool before = v;
    EXPECT_EQ(ParseBool(k.Text, v), k.Ok) << '"' << k.Text << '"';
    EXPECT_EQ(v, k.Ok ? k.Value : before) << '"' << k.Text << '"';
  }
}

TEST(ParseInt, WholeDecimalNumbersWithinRangeOnly) {
  struct Case {
    const char* Text;
    bool Ok;
    int Value;
  } cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"-7", true, -7},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},  // one past the largest
      {"", false, 0},
      {"12x", false, 0},
      {" 12", false, 0},
      {"+12", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& k : cases) {
    int v = 99;
    EXPECT_EQ(ParseInt(k.Text, v), k.Ok) << '"' << k.Text << '"';
    EXPECT_EQ(v, k.Ok ? k.Value : 99) << '"' << k.Text << '"';
  }
}

TEST(MemorySettings, UnwrittenKeysReadAsTheFallback) {
  MemorySettings s;
  EXPECT_TRUE(s.GetBool("display/symbols", true));
  EXPECT_FALSE(s.GetBool("display/symbols", false));
  EXPECT_EQ(s.GetInt("stats/count", -3), -3);
  EXPECT_EQ(s.GetString("language", "en"), "en");
}

TEST(MemorySettings, WrittenValuesReadBackAndKeysStayApart) {
  MemorySettings s;
  s.SetBool("display/symbols", true);
  s.SetInt("display/symbolsx", -12);
  s.SetString("language", "ja, then en");
  EXPECT_TRUE(s.GetBool("display/symbols", false));
  EXPECT_EQ(s.GetInt("display/symbolsx", 0), -12);
  EXPECT_EQ(s.GetString("language", ""), "ja, then en");
  s.SetBool("display/symbols", false);
  EXPECT_FALSE(s.GetBool("display/symbols", true));
}

// A key read as another type than it holds gives the fallback, not a guess.
TEST(MemorySettings, AValueOfAnotherTypeReadsAsTheFallback) {
  MemorySettings s;
  s.SetString("a", "maybe");
  s.SetInt("b", 7);
  s.SetBool("c", true);
  EXPECT_TRUE(s.GetBool("a", true));
  EXPECT_FALSE(s.GetBool("a", false));
  EXPECT_EQ(s.GetInt("a", 5), 5);
  EXPECT_EQ(s.GetInt("c", 5), 5);  // "true" is no number
  EXPECT_EQ(s.GetString("b", ""), "7");
  EXPECT_FALSE(s.GetBool("b", false));  // 7 is neither 0 nor 1
}

}  // namespace
}  // namespace tesselka
