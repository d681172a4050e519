// SPDX-License-Identifier: MIT
// The drawing operations done with the toolkit's painter, inside a paint event, straight onto
// the window's backing store at the screen's pixels.
#pragma once

#include <QPainter>
#include <QPoint>

#include "platform/drawing.h"

namespace tesselka {

class PainterDrawing final : public Drawing {
 public:
  // `origin`: where the picture's top-left pixel lies, in the widget's coordinates.
  PainterDrawing(QPainter& painter, QPoint origin, double ratio)
      : painter_(painter), origin_(origin), ratio_(ratio) {}

  double Ratio() const override { return ratio_; }
  void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
            int sh) override;
  void Fill(const PixelRect& r, uint32_t argb) override;

 private:
  QPainter& painter_;
  QPoint origin_;
  double ratio_;
};

}  // namespace tesselka
