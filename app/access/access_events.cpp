// SPDX-License-Identifier: MIT
#include "app/access/access_events.h"

#include <QAccessible>

namespace tesselka {

namespace {

// Hands each accessibility event first to an optional process-wide tap, then to the toolkit; a tap
// that is set counts as a listener.
AccessEventTap tap_ = nullptr;

}  // namespace

void SetAccessEventTap(AccessEventTap tap) {
  tap_ = tap;
}

bool AccessListening() {
  return tap_ != nullptr || QAccessible::isActive();
}

void SendAccessEvent(QAccessibleEvent* event) {
  if (tap_ != nullptr) tap_(event);
  QAccessible::updateAccessibility(event);
}

}  // namespace tesselka
