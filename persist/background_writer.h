// SPDX-License-Identifier: MIT
// Writes a file on a thread of its own, so that the fsync and the rename of a save never hold
// up the window's event thread. Texts handed over faster than they can be written are
// coalesced: only the newest one waiting is written.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tesselka {

class BackgroundWriter {
 public:
  // Called on the writer's thread after each write: true when it was made, else the system's
  // error number.
  using Done = std::function<void(bool ok, int error)>;
  // Writes one text where it belongs; false with the system's error number when it could not.
  using Write = std::function<bool(const std::string& text, int* error)>;

  // Replaces the file at path whole with each text.
  BackgroundWriter(std::string path, Done done);
  BackgroundWriter(Write write, Done done);
  // Writes what is still waiting, then stops.
  ~BackgroundWriter();

  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Submit(std::string text);
  // Returns once nothing is waiting or being written.
  void Wait();

 private:
  void Run();

  const Write write_;
  const Done done_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::string> waiting_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;  // last: starts once everything it uses is ready
};

}  // namespace tesselka
