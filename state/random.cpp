// SPDX-License-Identifier: MIT
#include "state/random.h"

#include <chrono>

namespace tesselka {

Random::Random(uint64_t seed) {
  // splitmix64 spreads any seed, 0 included, over the whole state.
  for (uint64_t& word : s_) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

uint64_t Random::ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace tesselka
