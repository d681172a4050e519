// SPDX-License-Identifier: MIT
// The game's one source of randomness: uniform reals in [0, 1).
#pragma once

#include <cstdint>

namespace tesselka {

// xoshiro256**: small, fast and of good statistical quality. Puzzle generation draws a few
// hundred numbers per attempt and may need several attempts, so the engine's cost shows.
class Random {
 public:
  explicit Random(uint64_t seed);

  // A seed from the clock, taken once at start-up; tests pass fixed seeds instead so that a
  // failing puzzle can be replayed.
  static uint64_t ClockSeed();

  // Uniform in [0, 1): the top 53 bits of one 64-bit step.
  double Next() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

  // "Random below n": the whole part of (draw x n), 0..n-1.
  int Below(int n) { return static_cast<int>(Next() * n); }

  // All 64 bits of one step: a seed for a generator of its own.
  uint64_t Bits() { return NextBits(); }

 private:
  static constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t NextBits() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  uint64_t s_[4]{};
};

}  // namespace tesselka
