// SPDX-License-Identifier: MIT
// Saving as the player plays: a short while after each finished step, once play has gone
// quiet, and never while tiles are held. The text is made on the playing thread, which takes
// microseconds; the write, fsync and rename happen on a thread of their own. The timer, the
// way back to the playing thread and the exit hook's last words are the shell's, as ports.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "persist/files/background_writer.h"
#include "session/ports.h"

namespace tesselka {

// A single-shot timer on the playing thread's event loop; on running out it calls
// Autosave::Fire.
class SaveTimer {
 public:
  virtual ~SaveTimer() = default;
  // Starts it afresh, dropping a wait already running.
  virtual void Start(int ms) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

// What the shell keeps for an end it does not see coming (the display going away): the state
// file's text as of the last step, written by an exit hook.
class ExitHook {
 public:
  virtual ~ExitHook() = default;
  // Whether anything will write them: without a listener they are not worth making.
  virtual bool Listening() const = 0;
  virtual void Keep(std::string stateText, std::string statePath) = 0;
  virtual void Forget() = 0;
};

class Autosave : public StateSaver {
 public:
  // How long after a step the save waits for more steps to come, in milliseconds.
  static constexpr int kDelayMs = 250;

  struct Hooks {
    std::function<bool()> Holding;          // tiles are in the hand: wait
    std::function<std::string()> Text;      // the state file's text for the game as it stands
    std::function<void(int error)> Failed;  // on the playing thread, after a failed write
    std::function<void()> Saved;            // on the playing thread, after a write was made
  };
  struct Ports {
    SaveTimer* Timer = nullptr;
    // Runs a call on the playing thread, later; dropped when the shell has gone meanwhile.
    std::function<void(std::function<void()>)> Post;
    ExitHook* Last = nullptr;  // none: nothing is kept for an exit hook
  };

  Autosave(std::string statePath, Hooks hooks, Ports ports);
  ~Autosave() override;
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // A step has finished: save soon.
  void Schedule();
  void SaveSoon() override { Schedule(); }
  // The timer ran out.
  void Fire();
  // Closing: no more autosaves, and the one being written is finished first, so that the
  // closing save is the last to reach the file.
  void Stop();
  // Play goes on after a closing was cancelled.
  void Resume();
  bool Scheduled() const { return ports_.Timer->Active(); }
  // Waits until what was handed to the writer is on the disk (tests).
  void WaitForWriter();

 private:
  void Finished(bool ok, int error);
  // Hands the game as it stands to the exit hook that saves it should the display go away.
  void KeepLastWords();

  const std::string path_;
  Hooks hooks_;
  Ports ports_;
  bool stopped_ = false;
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace tesselka
