// SPDX-License-Identifier: MIT
#include "app/window/autosave.h"

#include <utility>

#include "app/process/session_end.h"

namespace tesselka {

// Hands Autosave this object as both its timer and its exit hook: a wait asked for through Start
// ends in Fire, and the text to keep goes on to SessionEnd.
AutosaveTimer::AutosaveTimer(std::string statePath, Autosave::Hooks hooks) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { autosave_->Fire(); });
  // Back to the event thread; dropped if the window has gone meanwhile.
  auto post = [this](std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
  };
  autosave_ = std::make_unique<Autosave>(std::move(statePath), std::move(hooks),
                                         Autosave::Ports{this, post, this});
}

AutosaveTimer::~AutosaveTimer() {
  // Goes before the other members, while the timer and the overrides it reaches through its ports
  // still work.
  autosave_.reset();
}

void AutosaveTimer::Start(int ms) {
  // Starting a running QTimer begins its wait afresh, so at most one timeout is pending.
  timer_.start(ms);
}

void AutosaveTimer::Stop() {
  timer_.stop();
}

bool AutosaveTimer::Listening() const {
  return SessionEnd::Listening();
}

void AutosaveTimer::Keep(std::string stateText, std::string statePath) {
  SessionEnd::SetLastWords(std::move(stateText), std::move(statePath));
}

void AutosaveTimer::Forget() {
  SessionEnd::ForgetLastWords();
}

}  // namespace tesselka
