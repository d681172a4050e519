// SPDX-License-Identifier: MIT
#include "app/process/session_end.h"

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "session/game_folder.h"

namespace tesselka {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The self-pipe: the handler's only work is a byte into it.
int g_wakeRead = -1;
int g_wakeWrite = -1;
std::atomic<bool> g_ending{false};
bool g_listening = false;

struct LastWords {
  bool armed = false;
  std::string text, path;
  FolderLock* lock = nullptr;
};

// Made before the exit hook is registered, so that it is destroyed only after the hook ran.
LastWords& Words() {
  static LastWords words;
  return words;
}

extern "C" void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost by dropping this one.
  [[maybe_unused]] const ssize_t n = ::write(g_wakeWrite, &byte, 1);
  errno = saved;
}

extern "C" void AtExit() {
  SessionEnd::SayLastWords();
}

void Catch(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> end) : end_(std::move(end)) {
  Words();
  static const bool hooked = std::atexit(AtExit) == 0;
  (void)hooked;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wakeRead = fds[0];
    g_wakeWrite = fds[1];
    notifier_ = std::make_unique<QSocketNotifier>(g_wakeRead, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Woken(); });
    Catch(OnSignal);
  }
  g_listening = true;
}

SessionEnd::~SessionEnd() {
  Catch(SIG_DFL);
  notifier_.reset();
  if (g_wakeRead >= 0) {
    ::close(g_wakeRead);
    ::close(g_wakeWrite);
  }
  g_wakeRead = g_wakeWrite = -1;
  g_listening = false;
  Words() = LastWords{};
}

void SessionEnd::Woken() {
  char buffer[16];
  while (::read(g_wakeRead, buffer, sizeof buffer) > 0) {
  }
  if (g_ending.exchange(true)) return;
  // One chance to close in order; should that hang, the next signal ends the game outright.
  Catch(SIG_DFL);
  end_();
}

bool SessionEnd::Ending() {
  return g_ending.load();
}

bool SessionEnd::Listening() {
  return g_listening;
}

void SessionEnd::SetLastWords(std::string stateText, std::string statePath) {
  LastWords& w = Words();
  w.text = std::move(stateText);
  w.path = std::move(statePath);
  w.armed = true;
}

void SessionEnd::ForgetLastWords() {
  LastWords& w = Words();
  w.armed = false;
  w.text.clear();
}

void SessionEnd::ReleaseAtExit(FolderLock* lock) {
  Words().lock = lock;
}

void SessionEnd::SayLastWords() {
  LastWords& w = Words();
  if (w.armed) {
    w.armed = false;
    WriteStateText(w.path, w.text);
  }
  if (w.lock != nullptr) {
    w.lock->Release();
    w.lock = nullptr;
  }
}

}  // namespace tesselka
