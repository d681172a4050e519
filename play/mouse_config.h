// SPDX-License-Identifier: MIT
// The mouse configuration text: which action a button and modifier combination triggers.
#pragma once

#include <string>

#include "platform/input_codes.h"

namespace tesselka {

// Action letters; any other character (only a hand-edited text holds one) lifts one tile.
constexpr char kLiftSingle = 'S';
constexpr char kLiftJoined = 'J';
constexpr char kLiftSameColor = 'C';
constexpr char kLiftTouching = 'A';
constexpr char kLiftNothing = '-';

// The letter for a press: position button x 5 + (shift mod 4) - 4, counted from 1. The
// right button (2) reads the second group and the middle button (4) the fourth, so the third
// group is never read, and Alt (4) falls away in the mod. A position beyond the text gives
// kLiftNothing.
char ActionFor(const std::string& config, int button, int shift);

// True when every fifth character is a comma and every other one an action letter. Any
// length passes, including an empty text.
bool IsValidMouseConfig(const std::string& config);

}  // namespace tesselka
