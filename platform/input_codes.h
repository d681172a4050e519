// SPDX-License-Identifier: MIT
// The codes the board surface reports: the toolkit layer turns its events into these, and the
// rules read them.
#pragma once

namespace tesselka {

// Buttons of a press.
constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;
// Modifier bits held during a mouse or key event.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
// The one key the board itself reacts to: it opens the mouse configuration.
constexpr int kKeyF5 = 116;

}  // namespace tesselka
