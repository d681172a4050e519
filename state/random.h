// The game's one source of randomness: uniform reals in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace tesselka {

class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}

  // A seed from the clock, taken once at start-up; tests pass fixed seeds instead so that a
  // failing puzzle can be replayed.
  static uint64_t ClockSeed();

  // Uniform in [0, 1): the top 53 bits of one 64-bit draw.
  double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  // "Random below n": the whole part of (draw x n), 0..n-1.
  int Below(int n) { return static_cast<int>(Next() * n); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tesselka
