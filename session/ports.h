// SPDX-License-Identifier: MIT
// What the session asks of the world around it, with plain values: the shell supplies each one
// (a timer, a background save, the record's file); tests supply recorders.
#pragma once

#include "session/statistics_keeper.h"

namespace tesselka {

// Runs the result banner's animation: ticks every 200 ms exactly while a result is shown.
class BannerClock {
 public:
  virtual ~BannerClock() = default;
  virtual void Run(bool on) = 0;
};

// Saves the state file soon, once play has gone quiet; the saver asks for the text itself.
class StateSaver {
 public:
  virtual ~StateSaver() = default;
  virtual void SaveSoon() = 0;
};

// The record of games.
class GameRecord {
 public:
  virtual ~GameRecord() = default;
  // The puzzle in play and its result after anything that may have changed them.
  virtual void Seen(const PuzzleSighting& puzzle) = 0;
  // A drop by the player that went through.
  virtual void Dropped() = 0;
  // The player asked for a hint on the puzzle in play.
  virtual void Hinted() {}
};

}  // namespace tesselka
