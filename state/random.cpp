#include "state/random.h"

#include <chrono>

namespace tesselka {

uint64_t Random::ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace tesselka
