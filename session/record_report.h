// SPDX-License-Identifier: MIT
// The record of games as text for a terminal or a script (tesselka --statistics): a header
// line, then a line per setting the record knows, in the order of the tool bar's lists, each
// column separated by a tab.
#pragma once

#include <array>
#include <string>

#include "persist/record/statistics.h"

namespace tesselka {

// The columns' names in the player's language: level, piece, started, solved, solved as
// generated, best time, fewest drops, solved with hints.
using RecordColumns = std::array<std::string, 8>;

// Level, the piece as the Piece list shows it ("2B"), the counts, the best time as m:ss and the
// fewest drops, "-" where there is none yet.
std::string RecordTable(const Statistics& s, const RecordColumns& header);

// The table of the record at path, summary and journal, changing nothing there.
std::string RecordReport(const std::string& path, const RecordColumns& header);

}  // namespace tesselka
