// SPDX-License-Identifier: MIT
// The end of a session the player did not choose: a logout or shutdown (SIGTERM, SIGHUP),
// Ctrl+C in a terminal (SIGINT), or the display going away under the game.
//
// A signal only wakes the event loop, which closes the windows the normal way, so the closing
// save runs as it does for Esc. The display's loss never reaches the event loop: the toolkit
// calls exit() when its connection breaks, so an exit hook writes the state file's text as of
// the last step and removes the lock, touching no toolkit object.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace tesselka {

class FolderLock;

class SessionEnd : public QObject {
 public:
  // From now until it is destroyed, SIGTERM, SIGHUP and SIGINT run `end` on the event thread
  // (once: a second signal ends the game at once, should the closing hang), and an exit()
  // from inside the toolkit writes the last words.
  explicit SessionEnd(std::function<void()> end);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // A signal has asked the game to end: no question may hold the closing up.
  static bool Ending();

  // Whether anything will write the last words: without a SessionEnd they are not worth
  // making.
  static bool Listening();
  // The state file's text as the game stands after its last step, and where it goes.
  static void SetLastWords(std::string stateText, std::string statePath);
  // The closing save has the last word (or the player chose to close without one).
  static void ForgetLastWords();
  // The lock to remove should the game end by exit() (nullptr: none).
  static void ReleaseAtExit(FolderLock* lock);

  // What the exit hook does, for tests: writes the last words, if any, and releases the lock.
  static void SayLastWords();

 private:
  void Woken();

  std::function<void()> end_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tesselka
