// SPDX-License-Identifier: MIT
#include "persist/files/background_writer.h"

#include <utility>

#include "persist/files/file_io.h"

namespace tesselka {

BackgroundWriter::BackgroundWriter(std::string path, Done done)
    : path_(std::move(path)), done_(std::move(done)) {}

BackgroundWriter::BackgroundWriter(Done done) : done_(std::move(done)) {}

BackgroundWriter::~BackgroundWriter() {
  bool started = false;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    started = thread_.joinable();
  }
  wake_.notify_all();
  // Nothing submits any more, so the thread object is the destructor's alone now.
  if (started) thread_.join();
}

void BackgroundWriter::Submit(std::string text) {
  SubmitJob([path = path_, text = std::move(text)](int* error) {
    return ReplaceFile(path, text, error);
  });
}

void BackgroundWriter::SubmitJob(Job job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    // The new thread waits for the lock, then finds the job already there.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void BackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

bool BackgroundWriter::Started() const {
  std::lock_guard lock(mutex_);
  return thread_.joinable();
}

bool BackgroundWriter::Stopping() const {
  std::lock_guard lock(mutex_);
  return stop_;
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || waiting_; });
    if (!waiting_) break;  // stopping with nothing left to write
    const Job job = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    int error = 0;
    const bool ok = job(&error);
    if (done_) done_(ok, error);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace tesselka
