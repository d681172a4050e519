// SPDX-License-Identifier: MIT
#include "geometry/beside_place.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tesselka {

namespace {

// start moved so that a length `size` from it lies within [lo, lo + room), or to lo when it
// cannot.
int Slide(int start, int size, int lo, int room) {
  return std::max(lo, std::min(start, lo + room - size));
}

bool Within(const ScreenRect& r, const ScreenRect& area) {
  return r.X >= area.X && r.Y >= area.Y && r.X + r.W <= area.X + area.W &&
         r.Y + r.H <= area.Y + area.H;
}

}  // namespace

ScreenRect PlaceBesideGame(ScreenRect game, ScreenRect board, int w, int h, ScreenRect available) {
  const ScreenRect& a = available;
  const int x0 = Slide(game.X, w, a.X, a.W), y0 = Slide(game.Y, h, a.Y, a.H);
  // The sides in the order they are preferred, each slid along its edge onto the area.
  const std::array<ScreenRect, 4> sides = {
      ScreenRect{game.X + game.W + kBesideGap, y0, w, h},
      ScreenRect{game.X - kBesideGap - w, y0, w, h},
      ScreenRect{x0, game.Y + game.H + kBesideGap, w, h},
      ScreenRect{x0, game.Y - kBesideGap - h, w, h},
  };
  for (const ScreenRect& r : sides)
    if (Within(r, a)) return r;

  // No side has room: every side pushed onto the area, and the area's corners, the one that
  // hides least of the board winning.
  std::array<ScreenRect, 8> places{};
  for (size_t i = 0; i < sides.size(); ++i)
    places[i] = {Slide(sides[i].X, w, a.X, a.W), Slide(sides[i].Y, h, a.Y, a.H), w, h};
  const int right = Slide(a.X + a.W - w, w, a.X, a.W), bottom = Slide(a.Y + a.H - h, h, a.Y, a.H);
  places[4] = {right, a.Y, w, h};
  places[5] = {a.X, a.Y, w, h};
  places[6] = {right, bottom, w, h};
  places[7] = {a.X, bottom, w, h};
  const ScreenRect* best = &places[0];
  for (const ScreenRect& r : places) {
    const int64_t boardNow = Overlap(r, board), boardBest = Overlap(*best, board);
    if (boardNow < boardBest || (boardNow == boardBest && Overlap(r, game) < Overlap(*best, game)))
      best = &r;
  }
  return *best;
}

}  // namespace tesselka
