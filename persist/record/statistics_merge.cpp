// SPDX-License-Identifier: MIT
#include "persist/record/statistics_merge.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace tesselka {

namespace {

int32_t Grown(int32_t disk, int32_t sent, int32_t now) {
  const int64_t sum = int64_t{disk} + std::max<int64_t>(0, int64_t{now} - sent);
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

template <typename T>
std::optional<T> Least(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

template <typename Map>
typename Map::mapped_type Find(const Map& m, const typename Map::key_type& key) {
  const auto found = m.find(key);
  return found != m.end() ? found->second : typename Map::mapped_type{};
}

void MergeSettings(Statistics& out, const Statistics& sent, const Statistics& now) {
  for (const auto& [key, n] : now.Settings) {
    const SettingRecord s = Find(sent.Settings, key);
    SettingRecord& d = out.Settings[key];
    d.Started = Grown(d.Started, s.Started, n.Started);
    d.Solved = Grown(d.Solved, s.Solved, n.Solved);
    d.Generated = Grown(d.Generated, s.Generated, n.Generated);
    d.Hinted = Grown(d.Hinted, s.Hinted, n.Hinted);
    d.BestMs = Least(d.BestMs, n.BestMs);
    d.FewestDrops = Least(d.FewestDrops, n.FewestDrops);
  }
}

const PuzzleEntry* FindPuzzle(const std::vector<PuzzleEntry>& list, uint64_t key) {
  for (const PuzzleEntry& e : list)
    if (e.Key == key) return &e;
  return nullptr;
}

// The puzzles this game played since its last write replace the disk's entries of the same
// puzzle and go last, in the game's order; the oldest beyond the limit give way.
void MergeRecent(Statistics& out, const Statistics& sent, const Statistics& now) {
  std::vector<PuzzleEntry> played;
  for (const PuzzleEntry& e : now.Recent) {
    const PuzzleEntry* before = FindPuzzle(sent.Recent, e.Key);
    if (!before || !(*before == e)) played.push_back(e);
  }
  std::vector<PuzzleEntry>& recent = out.Recent;
  recent.erase(std::remove_if(recent.begin(), recent.end(),
                              [&played](const PuzzleEntry& e) {
                                return FindPuzzle(played, e.Key) != nullptr;
                              }),
               recent.end());
  recent.insert(recent.end(), played.begin(), played.end());
  if (recent.size() > kRecentPuzzles)
    recent.erase(recent.begin(), recent.end() - static_cast<ptrdiff_t>(kRecentPuzzles));
}

using NewsList = std::vector<BestNews>;

NewsList::iterator FindNews(NewsList& list, int16_t level, int16_t piece) {
  return std::find_if(list.begin(), list.end(),
                      [&](const BestNews& n) { return n.Level == level && n.PieceCode == piece; });
}

std::optional<BestNews> NewsOf(const NewsList& list, int16_t level, int16_t piece) {
  for (const BestNews& n : list)
    if (n.Level == level && n.PieceCode == piece) return n;
  return std::nullopt;
}

// Two pieces of news for one setting: the better time and the fewer drops each keep the
// value the player saw before them.
BestNews Combined(const BestNews& a, const BestNews& b) {
  BestNews out = a;
  if (b.TimeMs && (!a.TimeMs || *b.TimeMs < *a.TimeMs)) {
    out.TimeMs = b.TimeMs;
    out.PreviousMs = b.PreviousMs;
  }
  if (b.Drops && (!a.Drops || *b.Drops < *a.Drops)) {
    out.Drops = b.Drops;
    out.PreviousDrops = b.PreviousDrops;
  }
  return out;
}

void MergeNews(Statistics& out, const Statistics& sent, const Statistics& now) {
  // News this game showed the player since its last write: gone, unless another game has
  // changed it since.
  for (const BestNews& s : sent.News) {
    if (NewsOf(now.News, s.Level, s.PieceCode)) continue;
    const auto d = FindNews(out.News, s.Level, s.PieceCode);
    if (d != out.News.end() && *d == s) out.News.erase(d);
  }
  for (const BestNews& n : now.News) {
    const std::optional<BestNews> s = NewsOf(sent.News, n.Level, n.PieceCode);
    if (s && *s == n) continue;  // nothing new of this game's
    const auto d = FindNews(out.News, n.Level, n.PieceCode);
    if (d == out.News.end())
      out.News.push_back(n);
    else
      *d = (s && *d == *s) ? n : Combined(*d, n);
  }
}

}  // namespace

Statistics MergeStatistics(const Statistics& disk, const Statistics& sent, const Statistics& now) {
  Statistics out = disk;
  MergeSettings(out, sent, now);
  MergeRecent(out, sent, now);
  MergeNews(out, sent, now);
  return out;
}

}  // namespace tesselka
