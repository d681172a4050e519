// SPDX-License-Identifier: MIT
#include "display/banner.h"

#include <algorithm>

namespace tesselka {

namespace {

constexpr int kWaveDraw = 17;  // draws 0..16; 17 stands in for a repeat

// A fresh wave colour that differs from its neighbour: a draw equal to it becomes 17, which
// is never drawn itself.
int16_t NextWave(Random& rng, int prev) {
  const int r = rng.Below(kWaveDraw);
  return static_cast<int16_t>(r == prev ? kWaveDraw : r);
}

int Width(std::string_view text) {
  return static_cast<int>(text.size()) / 4 - 1;
}

std::string_view TextFor(int16_t result) {
  return result == 1 ? kBannerValid : kBannerSolved;
}

}  // namespace

void SeedWaveColors(BannerState& b, Random& rng) {
  int prev = -1;
  for (auto& w : b.WaveColors) {
    const int r = rng.Below(kWaveDraw);
    w = static_cast<int16_t>(r == prev ? kWaveDraw : r);
    prev = r;  // the raw draw, not the replaced value
  }
}

void AdvanceBanner(GameState& s, Random& rng) {
  BannerState& b = s.Banner;
  if (s.ResultState == kResultValid) {
    std::copy_backward(b.WaveColors.begin(), b.WaveColors.end() - 1, b.WaveColors.end());
    b.WaveColors[0] = NextWave(rng, b.WaveColors[1]);
  } else {
    b.BannerPhase = static_cast<int16_t>((b.BannerPhase + 1) % 12);
  }
}

BannerOrigin BannerOriginFor(const GameState& s, std::string_view text) {
  // Centred on the board; the three rows end 16 pixels above the play area when there is
  // room for them.
  const int w = Width(text);
  return {(s.CellSize - w) * kTileSize / 2 - kTileSize,
          std::max(s.AreaFirst * s.CellSize - 4 * kTileSize, 0)};
}

std::vector<BannerTile> BannerTiles(const GameState& s) {
  std::vector<BannerTile> tiles;
  const std::string_view text = TextFor(s.ResultState);
  const int w = Width(text);
  const BannerOrigin o = BannerOriginFor(s, text);
  for (int j = 1; j <= w; ++j) {
    const int slot = text[j - 1] - '0';
    int row;
    if (s.ResultState == kResultValid) {
      row = s.Banner.WaveColors[slot];
    } else {
      row = kHueOrder[(s.Banner.BannerPhase + slot) % 12] - 'A';
    }
    for (int r = 0; r < 3; ++r) {
      const int mask = text[(r + 1) * (w + 1) + j - 1] - 'A';
      if (mask < 0) continue;
      tiles.push_back({j * kTileSize + o.X, r * kTileSize + o.Y, row, mask});
    }
  }
  return tiles;
}

void DrawBanner(const GameState& s, Drawing& canvas, Pictures& pictures) {
  for (const BannerTile& t : BannerTiles(s)) DrawBannerTile(t, canvas, pictures);
}

void DrawBannerTile(const BannerTile& t, Drawing& canvas, Pictures& pictures) {
  if (const Picture tile = pictures.Tile(t.Row + 1, t.Mask))
    canvas.Copy(*tile.Image, t.X, t.Y, kTileSize, kTileSize, tile.X, tile.Y, kTileSize, kTileSize);
}

}  // namespace tesselka
