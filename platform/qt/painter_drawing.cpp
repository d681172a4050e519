// SPDX-License-Identifier: MIT
#include "platform/qt/painter_drawing.h"

#include <QColor>
#include <QImage>
#include <QRectF>

namespace tesselka {

namespace {

// Screen pixels as the painter's coordinates, which are the widget's: at a ratio other than
// 1 a screen pixel is a fraction of one.
QRectF Widget(QPoint origin, double ratio, int x, int y, int w, int h) {
  return {origin.x() + x / ratio, origin.y() + y / ratio, w / ratio, h / ratio};
}

}  // namespace

void PainterDrawing::Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy,
                          int sw, int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || src.Width() == 0 || src.Height() == 0) return;
  // The picture's memory as it is, no copy.
  const QImage view(reinterpret_cast<const uchar*>(src.Data()), src.Width(), src.Height(),
                    src.BytesPerLine(), QImage::Format_RGB32);
  if (ratio_ == 1.0) {
    painter_.drawImage(QRect(origin_.x() + dx, origin_.y() + dy, dw, dh), view,
                       QRect(sx, sy, sw, sh));
    return;
  }
  painter_.drawImage(Widget(origin_, ratio_, dx, dy, dw, dh), view, QRectF(sx, sy, sw, sh));
}

void PainterDrawing::Fill(const PixelRect& r, uint32_t argb) {
  if (r.Empty()) return;
  const QColor colour = QColor::fromRgb(argb);
  if (ratio_ == 1.0) {
    painter_.fillRect(QRect(origin_.x() + r.X, origin_.y() + r.Y, r.W, r.H), colour);
    return;
  }
  painter_.fillRect(Widget(origin_, ratio_, r.X, r.Y, r.W, r.H), colour);
}

}  // namespace tesselka
