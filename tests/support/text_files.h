// SPDX-License-Identifier: MIT
// Whole files and the state file's CR LF lines, for the tests that write and read them. A file
// that cannot be read or written, or text that is not the game's, throws: both GoogleTest and
// QtTest fail the test that meets it, and neither needs the other's macros here.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesselka::fixtures {

inline constexpr char kCrLf[] = "\r\n";

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The lines without their CR LF. The game ends every line with one, so text after the last
// CR LF is not a file of the game's.
inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(kCrLf, start);
    if (end == std::string::npos)
      throw std::runtime_error("text after the last CR LF: " + text.substr(start));
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Each line followed by `end`.
inline std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

// The lines as the game writes them.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  return JoinLines(lines, kCrLf);
}

}  // namespace tesselka::fixtures
