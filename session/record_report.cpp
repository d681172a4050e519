// SPDX-License-Identifier: MIT
#include "session/record_report.h"

#include "persist/record/record_file.h"
#include "state/choices.h"

namespace tesselka {

namespace {

// Lays the record out as tab-separated lines. The header and each setting pass through the same
// eight-cell row, so a value belongs to its heading by position alone.
void Row(std::string& out, const std::array<std::string, 8>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += '\t';
    out += cells[i];
  }
  out += '\n';
}

}  // namespace

std::string RecordTable(const Statistics& s, const RecordColumns& header) {
  std::string out;
  Row(out, header);
  for (size_t li = 0; li < kLevels.size(); ++li)
    for (size_t pi = 0; pi < kPieceCodes.size(); ++pi) {
      // Walking the two lists, not the map, fixes the order; a setting whose level or piece code
      // is in neither list gets no line.
      const auto found = s.Settings.find({kLevels[li], kPieceCodes[pi]});
      if (found == s.Settings.end()) continue;
      const SettingRecord& r = found->second;
      Row(out,
          {kLevelNames[li], kPieceNames[pi], std::to_string(r.Started), std::to_string(r.Solved),
           std::to_string(r.Generated), r.BestMs ? FormatDuration(*r.BestMs) : "-",
           r.FewestDrops ? std::to_string(*r.FewestDrops) : "-", std::to_string(r.Hinted)});
    }
  return out;
}

std::string RecordReport(const std::string& path, const RecordColumns& header) {
  Statistics s;
  // With an empty path nothing is read, and the table is the header alone.
  if (!path.empty()) ReadRecord(path, s);
  return RecordTable(s, header);
}

}  // namespace tesselka
