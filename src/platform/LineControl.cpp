/*
 * Draws a line in a widget sized to the line's bounding box plus the pen width. The widget lets
 * mouse events pass through. Horizontal and vertical lines fill the whole widget; other lines are
 * drawn antialiased.
 */
#include "platform/LineControl.h"

#include <QPainter>
#include <algorithm>

namespace torvek::platform {

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

void LineControl::setColor(uint32_t rgb) {
  // Only the low 24 bits are kept.
  color_ = rgb & 0xFFFFFFu;
  update();
}

void LineControl::setLineWidth(int width) {
  // Widths below 1 become 1.
  width_ = std::max(1, width);
  place();
}

void LineControl::place() {
  // The widget covers the line and its pen, nothing more.
  const int left = std::min(x1_, x2_);
  const int top = std::min(y1_, y2_);
  // For example, (10,5) to (30,5) with width 2 gives the geometry 10,5 with a size of 22×2.
  setGeometry(left, top, std::abs(x2_ - x1_) + width_, std::abs(y2_ - y1_) + width_);
  update();
}

void LineControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int left = std::min(x1_, x2_);
  const int top = std::min(y1_, y2_);
  const QColor c = QColor::fromRgb(static_cast<QRgb>(color_));
  if (x1_ == x2_ || y1_ == y2_) {
    // Straight lines fill their pixels exactly.
    p.fillRect(QRect(QPoint(0, 0), size()), c);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, width_));
  const qreal half = width_ / 2.0;
  // The half-width offset keeps the pen inside the box: width 4 from (0,0) to (20,10) draws from
  // (2,2) to (22,12) in a 24×14 widget.
  p.drawLine(QPointF(x1_ - left + half, y1_ - top + half), QPointF(x2_ - left + half, y2_ - top + half));
}

}  // namespace torvek::platform
