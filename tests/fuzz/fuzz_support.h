// SPDX-License-Identifier: MIT
// What the fuzz targets and the long soak share: the window's start-up without a window, the
// drawn sheets, tile bookkeeping for the "no tile lost, none made up" invariant, and a
// per-process scratch file.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/sheet_art.h"
#include "display/board_view.h"
#include "display/sheets.h"
#include "geometry/window_fit.h"
#include "persist/files/file_io.h"
#include "persist/state_file/saved_game.h"
#include "platform/canvas.h"
#include "session/game_session.h"
#include "session/start_up.h"
#include "state/choices.h"
#include "state/game.h"

namespace tesselka::fuzz {

// A fuzz input read as the values a target draws from it, zeros once it runs out.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int16_t Int16() {
    const int lo = Byte();
    const int hi = Byte();
    return static_cast<int16_t>(static_cast<uint16_t>(lo | hi << 8));
  }
  std::string Text(size_t n) {
    std::string t;
    while (n-- > 0 && More()) t += static_cast<char>(Byte());
    return t;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Stops the run the way a sanitizer report does: libFuzzer saves the input that got here.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s %s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Require(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) Fail(what, detail);
}

// The game's own pictures, each drawn on first use and kept for the process: every copy the
// board makes reads a real 16-pixel tile or 64-pixel block, so a source rectangle off the
// picture shows up under AddressSanitizer.
inline Pictures& RealSheets() {
  static DrawnPictures pictures;
  return pictures;
}

// The window's part of start-up, closing and fitting, without a window: the session's start
// shows the game's choices in the lists, places the window and fits it; FitWindow clamps the
// cell size and repaints; closing puts back what is held and makes the file's text.
class WindowlessHost : public StartingWindow {
 public:
  explicit WindowlessHost(Game& g) : g_(g) {}

  // Start-up from a state file's text; null when there is no file.
  StartResult Start(const std::string_view* text) {
    const SavedGame saved = text ? ReadSavedGame(*text) : SavedGame{};
    return GameSession(g_).Start(text ? &saved : nullptr, 15, 15, this);
  }
  void ShowChoices() override {
    const GameState& s = g_.State;
    type_ = s.BackType;
    piece_ = EntryOf(kPieceCodes, s.PieceCode);
    level_ = EntryOf(kLevels, s.Level);
  }
  // Kept in pixels and handed back in twips, as the window does, so that a saved position
  // goes through the same rounding.
  void PlaceAt(int16_t left, std::optional<int16_t> top) override {
    const GameState& s = g_.State;
    left_ = left / s.TwipsX;
    if (top) top_ = *top / s.TwipsY;
  }
  void FitToBoard() override { FitWindow(); }
  // Start-up from the file at path, as the window reads it.
  StartResult Start(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) return Start(nullptr);
    const std::string_view view(text);
    return Start(&view);
  }

  int TypeIndex() const { return type_; }
  int PieceIndex() const { return piece_; }
  int LevelIndex() const { return level_; }

  void FitWindow() {
    GameState& s = g_.State;
    s.CellSize = static_cast<int16_t>(ClampCellSize(s.CellSize));
    ++Fits;
    g_.View->PaintBoard();
  }

  // Closing: what is held goes back and is graded, and the state file's text is made.
  std::string Close() {
    GameSession session(g_);
    session.Close();
    return StateText(g_.State, WindowPlace{left_ * g_.State.TwipsX, top_ * g_.State.TwipsY});
  }

  // As a new window would be.
  void Reset() {
    type_ = piece_ = level_ = -1;
    left_ = top_ = 0;
    Fits = 0;
  }

  int Fits = 0;

 private:
  Game& g_;
  int type_ = -1, piece_ = -1, level_ = -1;
  int left_ = 0, top_ = 0;
};

// Closing and starting through a file on disk, for the soak and the targets that restart.
inline bool SaveState(Game& /*g*/, WindowlessHost& host, const std::string& path) {
  return ReplaceFile(path, host.Close());
}
inline void LoadState(Game& /*g*/, WindowlessHost& host, const std::string& path) {
  host.Start(path);
}

// Every drawing call goes to a board view for the game's current cell size, drawing into a
// canvas of 16 x 16 cells of that size. The window has one canvas and one view, which scales
// the tile sheet again whenever the cell size changes; under the sanitizers a rescale costs as
// much as many whole paints, so here each size gets a view and canvas of its own, made on
// first use and kept. The rules see the same calls either way.
class ViewPerCellSize : public Screen {
 public:
  explicit ViewPerCellSize(Game& g) : g_(g) {}

  void PaintBoard() override { Current().PaintBoard(); }
  void DrawCell(int x, int y) override { Current().DrawCell(x, y); }
  void ShowCluster(int cx, int cy) override { Current().ShowCluster(cx, cy); }
  void DrawHeldTile(double x, double y) override { Current().DrawHeldTile(x, y); }
  void SetBannerTimer(bool on) override { Current().SetBannerTimer(on); }
  void TickBanner() override { Current().TickBanner(); }

 private:
  struct Board {
    Board(Game& g, int cellSize) : view(g, canvas, RealSheets()) {
      canvas.Resize(kBoardSize * cellSize, kBoardSize * cellSize);
    }
    Canvas canvas;
    BoardView view;
  };

  BoardView& Current() {
    // A size outside 16..48 is drawn by the nearest size's view, which then scales its
    // sheet for the odd size itself, as the window's one view would.
    const int size = ClampCellSize(g_.State.CellSize);
    auto& board = boards_[static_cast<size_t>(size - kMinCellSize)];
    if (!board) board = std::make_unique<Board>(g_, size);
    return board->view;
  }

  Game& g_;
  std::array<std::unique_ptr<Board>, kMaxCellSize - kMinCellSize + 1> boards_;
};

// A game drawing into real canvases through board views, as in the window; or, with drawn
// false, a game of rules alone whose drawing calls go nowhere.
class DrawnGame {
 public:
  explicit DrawnGame(uint64_t seed, bool drawn = true) : game(seed), host(game), views_(game) {
    if (drawn) game.View = &views_;
  }
  DrawnGame(const DrawnGame&) = delete;
  DrawnGame& operator=(const DrawnGame&) = delete;

  // A game as a fresh start has it, with a window that has not been fitted yet.
  void Restart(uint64_t seed) {
    game.State = GameState{};
    game.Rng = Random(seed);
    host.Reset();
  }

  Game game;
  WindowlessHost host;

 private:
  ViewPerCellSize views_;
};

// How many tiles of each colour and link mask. A tile is colour 1..18 with a mask 0..15; a
// cell holding any other positive colour or mask is counted apart so that it cannot hide, and
// free or blocked cells (0, -1) are no tiles.
class TileCount {
 public:
  void Add(int color, int links, int n = 1) {
    if (color <= 0) return;
    if (color > kMaxColors || links < 0 || links > 15) {
      odd_ += n;
      return;
    }
    counts_[static_cast<size_t>((color - 1) * 16 + links)] += n;
    total_ += n;
  }
  int Total() const { return total_ + odd_; }
  TileCount& operator+=(const TileCount& o) {
    for (size_t i = 0; i < counts_.size(); ++i) counts_[i] += o.counts_[i];
    total_ += o.total_;
    odd_ += o.odd_;
    return *this;
  }
  bool operator==(const TileCount&) const = default;

  std::string Describe() const {
    std::string out = "total " + std::to_string(total_) + ", odd " + std::to_string(odd_) + ":";
    for (size_t i = 0; i < counts_.size(); ++i)
      if (counts_[i] != 0)
        out += " " + std::to_string(i / 16 + 1) + "/" + std::to_string(i % 16) + "x" +
               std::to_string(counts_[i]);
    return out;
  }

 private:
  std::array<int, kMaxColors * 16> counts_{};
  int total_ = 0;
  int odd_ = 0;
};

inline TileCount BoardTiles(const Grid& color, const Grid& links) {
  TileCount t;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) t.Add(color[y][x], links[y][x]);
  return t;
}

inline TileCount HandTiles(const HoldState& h) {
  TileCount t;
  if (h.DragState == -1) t.Add(h.DragColor, h.DragLinks);
  // A cluster of n + 1 tiles; a DragState beyond the hold's capacity is reported by
  // RequireHoldWellFormed, so the count stops at the capacity rather than read past it.
  for (int i = 0; h.DragState > 0 && i <= h.DragState && i < kMaxTiles; ++i)
    t.Add(h.DragGroup[static_cast<size_t>(i)].Color, h.DragGroup[static_cast<size_t>(i)].Links);
  return t;
}

// Tiles on the board and in the hand together.
inline TileCount AllTiles(const GameState& s) {
  TileCount t = BoardTiles(s.BoardColor, s.BoardLinks);
  t += HandTiles(s.Hold);
  return t;
}

// The hold's own promises: nothing, one tile, or a cluster no larger than its capacity, and
// every held tile a real tile.
inline void RequireHoldWellFormed(const HoldState& h) {
  Require(h.DragState >= -1 && h.DragState <= kMaxTiles - 1, "DragState out of -1..99",
          std::to_string(h.DragState));
  if (h.DragState == -1)
    Require(h.DragColor >= 1 && h.DragColor <= kMaxColors && h.DragLinks >= 0 && h.DragLinks <= 15,
            "held tile is no tile",
            std::to_string(h.DragColor) + "/" + std::to_string(h.DragLinks));
  for (int i = 0; h.DragState > 0 && i <= h.DragState; ++i) {
    const GroupTile& t = h.DragGroup[static_cast<size_t>(i)];
    Require(t.Color >= 1 && t.Color <= kMaxColors && t.Links >= 0 && t.Links <= 15,
            "held cluster tile is no tile", std::to_string(i));
  }
}

// A file of this process's own, removed when the process ends.
class ScratchFile {
 public:
  explicit ScratchFile(const char* tag) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir && *dir ? dir : "/tmp") + "/tesselka-" + tag + "-" +
            std::to_string(::getpid()) + ".dat";
  }
  ~ScratchFile() {
    std::remove(path_.c_str());
    std::remove((path_ + ".saved").c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }
  bool Write(const uint8_t* data, size_t size) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::string path_;
};

}  // namespace tesselka::fuzz
