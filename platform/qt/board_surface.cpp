// SPDX-License-Identifier: MIT
#include "platform/qt/board_surface.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/input_codes.h"
#include "platform/qt/painter_drawing.h"

namespace tesselka {

namespace {

// Up to this many screen pixels (a carried tile's cells at 48, the banner), a paint is drawn
// in memory first: the block stays below the allocator's threshold for mapping fresh pages.
constexpr int64_t kGatheredPixels = int64_t{28} * 1024;

// Drawing into an image that holds only a part of the board, whose top-left screen pixel is
// (x, y).
class Shifted final : public Drawing {
 public:
  Shifted(Canvas& to, int x, int y, double ratio) : to_(to), x_(x), y_(y), ratio_(ratio) {}
  double Ratio() const override { return ratio_; }
  void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
            int sh) override {
    to_.Copy(src, dx - x_, dy - y_, dw, dh, sx, sy, sw, sh);
  }
  void Fill(const PixelRect& r, uint32_t argb) override {
    to_.Fill({r.X - x_, r.Y - y_, r.W, r.H}, argb);
  }

 private:
  Canvas& to_;
  int x_, y_;
  double ratio_;
};

}  // namespace

BoardSurface::BoardSurface(Canvas& canvas, QWidget* parent) : QFrame(parent), canvas_(canvas) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setMouseTracking(true);  // moves arrive without a button too, as the carried tile needs
  setFocusPolicy(Qt::StrongFocus);
  // The board paints every pixel of the inside, so the toolkit need not clear behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.OnChanged = [this](const PixelRect& r) { CanvasChanged(r); };
}

void BoardSurface::SetInteriorSize(int width, int height) {
  resize(width + FrameThickness(), height + FrameThickness());
  const double ratio = devicePixelRatioF();
  if (canvas_.LogicalWidth() != width || canvas_.LogicalHeight() != height ||
      canvas_.Ratio() != ratio)
    canvas_.Resize(width, height, ratio);
}

bool BoardSurface::FollowRatio() {
  const double ratio = devicePixelRatioF();
  if (canvas_.Ratio() == ratio || canvas_.LogicalWidth() == 0) return false;
  canvas_.Resize(canvas_.LogicalWidth(), canvas_.LogicalHeight(), ratio);
  return true;
}

// Drawing calls come in bursts (a whole board is 256 copies); they are gathered into one
// rectangle and handed to the toolkit once the handler that drew them has returned.
void BoardSurface::CanvasChanged(const PixelRect& r) {
  // The image's pixels are the screen's; the toolkit wants the board pixels they cover.
  const double ratio = canvas_.Ratio();
  const int x0 = static_cast<int>(std::floor(r.X / ratio));
  const int y0 = static_cast<int>(std::floor(r.Y / ratio));
  const int x1 = static_cast<int>(std::ceil((r.X + r.W) / ratio));
  const int y1 = static_cast<int>(std::ceil((r.Y + r.H) / ratio));
  pending_ |= QRect(x0, y0, x1 - x0, y1 - y0);
  if (flushQueued_) return;
  flushQueued_ = true;
  QMetaObject::invokeMethod(this, &BoardSurface::Flush, Qt::QueuedConnection);
}

void BoardSurface::Flush() {
  flushQueued_ = false;
  const QPoint origin = contentsRect().topLeft();
  update(pending_.translated(origin));
  pending_ = QRect();
}

void BoardSurface::paintEvent(QPaintEvent* e) {
  // A screen of another ratio: the board is drawn anew at its pixels before it is shown.
  if (FollowRatio() && OnRatioChanged) OnRatioChanged();
  // The frame only when the asked-for part reaches it: the banner's ticks and a carried
  // tile ask for small parts of the inside.
  if (!contentsRect().contains(e->rect())) QFrame::paintEvent(e);
  const int width = canvas_.Width(), height = canvas_.Height();
  if (width == 0 || height == 0) return;
  const QPoint origin = contentsRect().topLeft();
  const double ratio = canvas_.Ratio();
  // One rectangle: a move asks for the cells the tile left and the ones it comes to, a tick
  // for each tile of the banner, and each cell is then drawn once.
  const QRect want = e->region().boundingRect().intersected(contentsRect());
  if (want.isEmpty()) return;
  // The screen pixels the asked-for board pixels cover, on the board.
  const QRect in = want.translated(-origin);
  const int x0 = std::max(0, static_cast<int>(std::floor(in.x() * ratio)));
  const int y0 = std::max(0, static_cast<int>(std::floor(in.y() * ratio)));
  const int x1 = std::min(width, static_cast<int>(std::ceil((in.x() + in.width()) * ratio)));
  const int y1 = std::min(height, static_cast<int>(std::ceil((in.y() + in.height()) * ratio)));
  if (x0 >= x1 || y0 >= y1) return;
  const PixelRect area{x0, y0, x1 - x0, y1 - y0};
  QPainter p(this);
  if (QApplication::activeModalWidget() != nullptr) {
    PaintKept(p, want, area);
    return;
  }
  kept_.reset();
  PainterDrawing screen(p, origin, ratio);
  if (int64_t{area.W} * area.H > kGatheredPixels) {
    Paint(screen, area);
    return;
  }
  // A small part is drawn in memory first and handed over in one piece: a carried tile's
  // few cells cost one call into the painter rather than one a cell.
  Canvas part;
  part.Resize(area.W, area.H);
  Shifted into(part, area.X, area.Y, ratio);
  Paint(into, area);
  const PixelImage& img = part.Image();
  screen.Copy(img, area.X, area.Y, area.W, area.H, 0, 0, area.W, area.H);
}

void BoardSurface::Paint(Drawing& to, const PixelRect& area) {
  if (OnPaint)
    OnPaint(to, area);
  else
    to.Fill(area, 0xFF000000u);  // as a new image is
}

void BoardSurface::PaintKept(QPainter& p, const QRect& want, const PixelRect& area) {
  if (!kept_ || kept_->Width() != canvas_.Width() || kept_->Height() != canvas_.Height() ||
      kept_->Ratio() != canvas_.Ratio()) {
    kept_ = std::make_unique<Canvas>();
    kept_->Resize(canvas_.LogicalWidth(), canvas_.LogicalHeight(), canvas_.Ratio());
    Paint(*kept_, {0, 0, kept_->Width(), kept_->Height()});
  } else {
    Paint(*kept_, area);
  }
  // The kept memory shown as it is, only the part that was asked for. Its pixels are the
  // screen's, so the toolkit places them one to one rather than scaling.
  const PixelImage& img = kept_->Image();
  QImage view(reinterpret_cast<const uchar*>(img.Data()), img.Width(), img.Height(),
              img.BytesPerLine(), QImage::Format_RGB32);
  view.setDevicePixelRatio(kept_->Ratio());
  const QPoint origin = contentsRect().topLeft();
  p.save();
  if (kept_->Ratio() == 1.0) {
    p.drawImage(want.topLeft(), view, want.translated(-origin));
  } else {
    p.setClipRect(want);
    p.drawImage(QPointF(origin), view);
  }
  p.restore();
}

int BoardSurface::ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return kButtonLeft;
    case Qt::RightButton:
      return kButtonRight;
    case Qt::MiddleButton:
      return kButtonMiddle;
    default:
      return 0;
  }
}

int BoardSurface::ShiftCode(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? kShift : 0) | ((m & Qt::ControlModifier) ? kCtrl : 0) |
         ((m & Qt::AltModifier) ? kAlt : 0);
}

int BoardSurface::KeyCode(int qtKey) {
  if (qtKey == Qt::Key_F5) return kKeyF5;
  // No other key means anything to the board; keep them apart from F5's code.
  return qtKey == kKeyF5 ? -1 : qtKey;
}

void BoardSurface::Send(const MouseHandler& h, int button, QMouseEvent* e) {
  if (!h) return;
  const QPointF at = e->position() - QPointF(contentsRect().topLeft());
  h(button, ShiftCode(e->modifiers()), at.x(), at.y());
}

bool BoardSurface::InInterior(QPointF at) const {
  const QRect inside = contentsRect();
  return at.x() >= inside.left() && at.y() >= inside.top() &&
         at.x() < inside.left() + inside.width() && at.y() < inside.top() + inside.height();
}

// Only the three buttons the game has codes for are the game's; the others (a mouse's side
// buttons, say) are left to the toolkit, so they neither lift nor drop.
void BoardSurface::mousePressEvent(QMouseEvent* e) {
  // The frame around the picture is not part of the board: a press on it would otherwise
  // reach the game as a negative position and take the tile of column or row 0.
  if (ButtonCode(e->button()) == 0 || !InInterior(e->position())) return;
  Send(OnMouseDown, ButtonCode(e->button()), e);
}

void BoardSurface::mouseMoveEvent(QMouseEvent* e) {
  // While a button is down the toolkit keeps sending moves here, even outside the widget.
  Send(OnMouseMove, ButtonCode(static_cast<Qt::MouseButton>(e->buttons().toInt() & 7)), e);
}

void BoardSurface::mouseReleaseEvent(QMouseEvent* e) {
  // A release keeps its position, inside or not: a held tile is dropped where it is let go.
  if (ButtonCode(e->button()) == 0) return;
  Send(OnMouseUp, ButtonCode(e->button()), e);
}

void BoardSurface::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a pair: the same buttons and the same frame as any press.
  if (ButtonCode(e->button()) == 0 || !InInterior(e->position())) return;
  Send(OnDblClick, ButtonCode(e->button()), e);
}

}  // namespace tesselka
