// SPDX-License-Identifier: MIT
#include "session/autosave.h"

#include <utility>

namespace tesselka {

Autosave::Autosave(std::string statePath, Hooks hooks, Ports ports)
    : path_(statePath), hooks_(std::move(hooks)), ports_(std::move(ports)) {
  writer_ = std::make_unique<BackgroundWriter>(std::move(statePath), [this](bool ok, int error) {
    // Back to the playing thread.
    ports_.Post([this, ok, error] { Finished(ok, error); });
  });
}

Autosave::~Autosave() {
  if (ports_.Last) ports_.Last->Forget();
  writer_.reset();
}

void Autosave::Schedule() {
  if (stopped_) return;
  KeepLastWords();
  ports_.Timer->Start(kDelayMs);
}

void Autosave::Resume() {
  stopped_ = false;
  KeepLastWords();
}

void Autosave::KeepLastWords() {
  // The text takes microseconds; the write waits for the exit that may never come.
  if (!ports_.Last || !ports_.Last->Listening()) return;
  if (hooks_.Holding && hooks_.Holding()) return;
  ports_.Last->Keep(hooks_.Text(), path_);
}

void Autosave::Stop() {
  if (ports_.Last) ports_.Last->Forget();
  stopped_ = true;
  ports_.Timer->Stop();
  writer_->Wait();
}

void Autosave::WaitForWriter() {
  writer_->Wait();
}

void Autosave::Fire() {
  if (stopped_) return;
  // A hold leaves the board without its tiles; the drop that ends it is a step of its own.
  if (hooks_.Holding && hooks_.Holding()) {
    ports_.Timer->Start(kDelayMs);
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
