// SPDX-License-Identifier: MIT
#include "assets/symbol_art.h"

#include <algorithm>
#include <cmath>

namespace tesselka {
namespace {

// The twelve strong colours get twelve plain shapes. The pale colours 13..17, pale versions of
// colours 1..5, get the hollow forms of those five shapes, so the pairing the colours show is
// kept by the symbols. A hollow plus would pass for a ring on small cells, so pale magenta
// (18) gets stripes instead. A straight bar across or upright would pass for a piece of pipe,
// so lime and sea green get a slanted bar and a triangle pointing left, which no pipe has.
enum class Shape {
  Disc,
  Square,
  TriangleUp,
  TriangleRight,
  TriangleDown,
  Plus,
  Cross,
  Slash,
  TriangleLeft,
  Hourglass,
  Bowtie,
  Checker,
  Stripes,
};

struct Symbol {
  Shape Form;
  bool Hollow;
};

// By colour, 1 first.
constexpr Symbol kSymbols[kSymbolCount] = {
    {Shape::Disc, false},          {Shape::Square, false},       {Shape::TriangleUp, false},
    {Shape::TriangleRight, false}, {Shape::TriangleDown, false}, {Shape::Plus, false},
    {Shape::Cross, false},         {Shape::Slash, false},        {Shape::TriangleLeft, false},
    {Shape::Hourglass, false},     {Shape::Bowtie, false},       {Shape::Checker, false},
    {Shape::Disc, true},           {Shape::Square, true},        {Shape::TriangleUp, true},
    {Shape::TriangleRight, true},  {Shape::TriangleDown, true},  {Shape::Stripes, false},
};

constexpr double kEps = 1e-9;

// The side of the smallest shape area on which the eighteen shapes stay apart.
constexpr int kFewestShapePixels = 8;

// Whether pixel (i, j) of an n x n shape area is inside the shape. Pixels are sampled at
// their centres (u, v measured from the area's centre, the area spanning -0.5..0.5); the
// pointed shapes use the pixel's outer edge instead, so that their tips are two pixels wide
// and stay symmetric on an even grid rather than vanishing.
bool Inside(Shape shape, int i, int j, int n) {
  const double u = (i + 0.5) / n - 0.5, v = (j + 0.5) / n - 0.5;
  const double au = std::fabs(u), av = std::fabs(v), half = 0.5 / n;
  switch (shape) {
    case Shape::Disc:
      return u * u + v * v <= 0.25 + kEps;
    case Shape::Square:
      return true;
    case Shape::TriangleUp:  // apex at the top, the base the whole bottom row
      return au <= (v + 0.5 + half) / 2 + kEps;
    case Shape::TriangleDown:
      return au <= (0.5 - v + half) / 2 + kEps;
    case Shape::TriangleRight:  // a diamond here would pass for the disc on small cells
      return av <= (0.5 - u + half) / 2 + kEps;
    case Shape::Plus:
      return au <= 0.15 + kEps || av <= 0.15 + kEps;
    case Shape::Cross:
      return std::fabs(au - av) <= 0.15 + kEps;
    case Shape::Slash:  // a band from the bottom-left corner to the top-right one
      return std::fabs(u + v) <= 0.2 + kEps;
    case Shape::TriangleLeft:
      return av <= (u + 0.5 + half) / 2 + kEps;
    case Shape::Hourglass:  // two triangles meeting point to point in the middle
      return au <= av + half + kEps;
    case Shape::Bowtie:
      return av <= au + half + kEps;
    case Shape::Checker:  // the top-left and bottom-right quarters
      return (u < 0) == (v < 0);
    case Shape::Stripes:  // three bars across, the two gaps between them as tall as a bar
      return static_cast<int>((v + 0.5) * 5) % 2 == 0;
  }
  return false;
}

}  // namespace

SymbolGlyph DrawSymbol(int color, int cellSize) {
  if (color < 1 || color > kSymbolCount) return {};
  // The box sits in the tile's top-left corner, just inside its frame, and reaches no
  // further than the arms' bevelled sides, so the pipe ring where the arms meet and the floor
  // of every arm stay in sight. Eight pixels of shape are the fewest that keep the eighteen
  // apart, so on cells under 32 pixels the box keeps that size and reaches further in. The
  // outline thickens on large cells, where one pixel would look like a hairline.
  const int outline = cellSize >= 38 ? 2 : 1;
  const int frame = std::max(1, cellSize / 16);
  // An even shape area: a disc on an odd one loses too little of its square.
  const int n = std::max(kFewestShapePixels, (cellSize * 3 / 8 - frame - 2 * outline) / 2 * 2);
  const int box = n + 2 * outline;
  if (cellSize < kFewestShapePixels + 2 * outline + 2 * frame) return {};

  const Symbol& symbol = kSymbols[color - 1];
  const Shape shape = symbol.Form;
  std::vector<bool> white(static_cast<size_t>(n) * n);
  auto in = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < n && j < n && Inside(shape, i, j, n);
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) white[static_cast<size_t>(j) * n + i] = in(i, j);

  if (symbol.Hollow) {
    // Hollow: only the pixels within `wall` of the shape's edge stay white. The wall grows
    // with the symbol so that the hollow forms keep the weight of the plain ones.
    const int wall = std::max(1, n / 7);
    auto deep = [&](int i, int j) {
      for (int dj = -wall; dj <= wall; ++dj)
        for (int di = -wall; di <= wall; ++di)
          if (!in(i + di, j + dj)) return false;
      return true;
    };
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        if (deep(i, j)) white[static_cast<size_t>(j) * n + i] = false;
  }

  SymbolGlyph g;
  g.Box = box;
  g.Offset = frame;
  g.Inks.assign(static_cast<size_t>(box) * box, Ink::None);
  auto isWhite = [&](int x, int y) {
    const int i = x - outline, j = y - outline;
    return i >= 0 && j >= 0 && i < n && j < n && white[static_cast<size_t>(j) * n + i];
  };
  for (int y = 0; y < box; ++y) {
    for (int x = 0; x < box; ++x) {
      Ink ink = Ink::None;
      if (isWhite(x, y)) {
        ink = Ink::White;
      } else {
        // The outline: every pixel within `outline` of a white one, inside hollows too.
        for (int dy = -outline; dy <= outline && ink == Ink::None; ++dy)
          for (int dx = -outline; dx <= outline && ink == Ink::None; ++dx)
            if (isWhite(x + dx, y + dy)) ink = Ink::Black;
      }
      g.Inks[static_cast<size_t>(y) * box + x] = ink;
    }
  }
  return g;
}

void StampSymbol(PixelImage& image, int x0, int y0, const SymbolGlyph& glyph) {
  for (int y = 0; y < glyph.Box; ++y) {
    const int py = y0 + glyph.Offset + y;
    if (py < 0 || py >= image.Height()) continue;
    for (int x = 0; x < glyph.Box; ++x) {
      const int px = x0 + glyph.Offset + x;
      if (px < 0 || px >= image.Width()) continue;
      const Ink ink = glyph.At(x, y);
      if (ink != Ink::None) image.Set(px, py, ink == Ink::White ? kSymbolWhite : kSymbolBlack);
    }
  }
}

}  // namespace tesselka
