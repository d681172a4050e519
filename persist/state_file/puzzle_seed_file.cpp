// SPDX-License-Identifier: MIT
#include "persist/state_file/puzzle_seed_file.h"

#include <charconv>
#include <string_view>

#include "persist/files/file_io.h"

namespace tesselka {

std::string PuzzleSeedPath(const std::string& statePath) {
  // Not "Tesselka.dat.seed": names that go on from the state file's are its temporaries, its
  // lock and its damaged copy.
  std::string_view stem = statePath;
  if (stem.ends_with(".dat")) stem.remove_suffix(4);
  return std::string(stem) + ".seed";
}

bool SavePuzzleSeed(const std::string& statePath, const GameState& s) {
  const std::string path = PuzzleSeedPath(statePath);
  // The file is the game's alone: a link or anything else planted under its name is left as
  // it is, and the seed goes unsaved.
  if (!s.PuzzleSeed) return RemoveOwnFile(path);
  return ReplaceOwnFile(path, std::to_string(*s.PuzzleSeed) + "\n");
}

std::optional<uint64_t> ReadPuzzleSeed(const std::string& statePath) {
  std::string text;
  if (!ReadWholeFile(PuzzleSeedPath(statePath), text)) return std::nullopt;
  std::string_view t = text;
  if (t.ends_with('\n')) t.remove_suffix(1);
  uint64_t seed = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), seed);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return seed;
}

}  // namespace tesselka
