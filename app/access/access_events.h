// SPDX-License-Identifier: MIT
// The events the game sends a screen reader itself, in one place. The toolkit hands events to
// its update handler only while a bridge is on, which a display-less test never has: a tap
// sees them all the same.
#pragma once

class QAccessibleEvent;

namespace tesselka {

using AccessEventTap = void (*)(QAccessibleEvent* event);

// Tests: sees each event the game sends, bridge or not; null takes the tap away.
void SetAccessEventTap(AccessEventTap tap);
// Someone is there to tell: the bridge is on, or a tap.
bool AccessListening();
void SendAccessEvent(QAccessibleEvent* event);

}  // namespace tesselka
