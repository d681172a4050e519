// SPDX-License-Identifier: MIT
// The session's autosave (session/autosave.h) on the window's event loop: its wait is a
// QTimer, a finished write comes back as a queued call, and the last words go to the exit
// hook (SessionEnd).
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "session/autosave.h"

namespace tesselka {

class AutosaveTimer : public QObject, private SaveTimer, private ExitHook {
 public:
  AutosaveTimer(std::string statePath, Autosave::Hooks hooks);
  ~AutosaveTimer() override;

  Autosave& Saving() { return *autosave_; }

 private:
  void Start(int ms) override;  // SaveTimer
  void Stop() override;
  bool Active() const override { return timer_.isActive(); }
  bool Listening() const override;  // ExitHook
  void Keep(std::string stateText, std::string statePath) override;
  void Forget() override;

  QTimer timer_;
  std::unique_ptr<Autosave> autosave_;
};

}  // namespace tesselka
