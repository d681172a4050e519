// SPDX-License-Identifier: MIT
#include "state/game.h"

namespace tesselka {

// Stores the value first, so the screen calls find the new result.
void SetResult(Game& g, int16_t v) {
  g.State.ResultState = v;
  g.View->SetBannerTimer(v != 0);
  if (v != 0) g.View->TickBanner();
}

}  // namespace tesselka
