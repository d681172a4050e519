// SPDX-License-Identifier: MIT
// Saving as the player plays: a short while after each finished step, once the window's event
// loop has gone quiet, and never while tiles are held. The text is made on the event thread,
// which takes microseconds; the write, fsync and rename happen on a thread of their own.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "persist/files/background_writer.h"

namespace tesselka {

class Autosave : public QObject {
 public:
  // How long after a step the save waits for more steps to come, in milliseconds.
  static constexpr int kDelayMs = 250;

  struct Hooks {
    std::function<bool()> Holding;          // tiles are in the hand: wait
    std::function<std::string()> Text;      // the state file's text for the game as it stands
    std::function<void(int error)> Failed;  // on the event thread, after a failed write
    std::function<void()> Saved;            // on the event thread, after a write was made
  };

  Autosave(std::string statePath, Hooks hooks);
  ~Autosave() override;

  // A step has finished: save soon.
  void Schedule();
  // Closing: no more autosaves, and the one being written is finished first, so that the
  // closing save is the last to reach the file.
  void Stop();
  // Play goes on after a closing was cancelled.
  void Resume();
  bool Scheduled() const { return timer_.isActive(); }
  // Waits until what was handed to the writer is on the disk (tests).
  void WaitForWriter();

 private:
  void Fire();
  void Finished(bool ok, int error);
  // Hands the game as it stands to the exit hook that saves it should the display go away.
  void KeepLastWords();

  const std::string path_;
  Hooks hooks_;
  QTimer timer_;
  bool stopped_ = false;
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace tesselka
