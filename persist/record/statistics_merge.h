// SPDX-License-Identifier: MIT
// The record of games is one file shared by the games of every folder. Each game adds to it
// what it learned since its own last write, so that two games running side by side both
// count, whichever writes last.
#pragma once

#include "persist/record/statistics.h"

namespace tesselka {

// The record on disk with what one game learned between `sent` (its record as of its last
// write, or as read at start) and `now` (its record at this write) added: counts grow by the
// game's own growth, the better best time and fewest drops stand, the puzzles the game played
// since come last (newest kept), and its new bests join the others' or, once the player has
// seen them, leave.
Statistics MergeStatistics(const Statistics& disk, const Statistics& sent, const Statistics& now);

}  // namespace tesselka
