// SPDX-License-Identifier: MIT
// The game as the handlers see it: its state, its random source and its screen.
#pragma once

#include <cstdint>

#include "state/game_state.h"
#include "state/random.h"
#include "state/screen.h"

namespace tesselka {

struct Game {
  explicit Game(uint64_t seed = Random::ClockSeed()) : Rng(seed) {}

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameState State;
  Random Rng;
  Screen Headless;           // draws nothing: for rule tests and tools
  Screen* View = &Headless;  // the session points this at its relay to the board drawing
};

// Sets ResultState, runs the banner timer exactly while a result is shown and draws the
// first banner frame at once rather than 200 ms later.
void SetResult(Game& g, int16_t v);

}  // namespace tesselka
