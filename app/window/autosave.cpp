// SPDX-License-Identifier: MIT
#include "app/window/autosave.h"

#include <utility>

#include "app/process/session_end.h"

namespace tesselka {

Autosave::Autosave(std::string statePath, Hooks hooks)
    : path_(statePath), hooks_(std::move(hooks)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
  writer_ = std::make_unique<BackgroundWriter>(std::move(statePath), [this](bool ok, int error) {
    // Back to the event thread; dropped if the window has gone meanwhile.
    QMetaObject::invokeMethod(
        this, [this, ok, error] { Finished(ok, error); }, Qt::QueuedConnection);
  });
}

Autosave::~Autosave() {
  SessionEnd::ForgetLastWords();
  writer_.reset();
}

void Autosave::Schedule() {
  if (stopped_) return;
  KeepLastWords();
  timer_.start();
}

void Autosave::Resume() {
  stopped_ = false;
  KeepLastWords();
}

void Autosave::KeepLastWords() {
  // The text takes microseconds; the write waits for the exit that may never come.
  if (!SessionEnd::Listening()) return;
  if (hooks_.Holding && hooks_.Holding()) return;
  SessionEnd::SetLastWords(hooks_.Text(), path_);
}

void Autosave::Stop() {
  SessionEnd::ForgetLastWords();
  stopped_ = true;
  timer_.stop();
  writer_->Wait();
}

void Autosave::WaitForWriter() {
  writer_->Wait();
}

void Autosave::Fire() {
  if (stopped_) return;
  // A hold leaves the board without its tiles; the drop that ends it is a step of its own.
  if (hooks_.Holding && hooks_.Holding()) {
    timer_.start();
    return;
  }
  writer_->Submit(hooks_.Text());
}

void Autosave::Finished(bool ok, int error) {
  if (ok) {
    if (hooks_.Saved) hooks_.Saved();
  } else if (hooks_.Failed) {
    hooks_.Failed(error);
  }
}

}  // namespace tesselka
