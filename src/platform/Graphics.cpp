#include "platform/Graphics.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/Fonts.h"
#include "platform/Picture.h"

namespace torvek::platform {
namespace {

// Lays text out in lines no wider than wrapWidth (one line when 0); returns
// the total height.
qreal layOut(QTextLayout& layout, int wrapWidth) {
  qreal y = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // Without a wrap width the text runs on in one line.
    line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1.0e6);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return y;
}

}  // namespace

Graphics::Graphics(QPainter& painter, int width, int height)
    : painter_(&painter), width_(width), height_(height) {}

Graphics::Graphics(Picture& picture)
    : owned_(std::make_unique<QPainter>(&picture.mutableImage())),
      painter_(owned_.get()),
      picture_(&picture),
      width_(picture.width()),
      height_(picture.height()) {
  picture.changed();
}

Graphics::~Graphics() {
  if (owned_) owned_->end();
  if (picture_) picture_->changed();
}

QColor Graphics::color() const { return QColor::fromRgb(static_cast<QRgb>(foreColor_)); }

QFont Graphics::currentFont() const { return fontFor(fontName_, textSize_, bold_, italic_); }

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
  // The pen, a rectangle of penWidth x penHeight pixels, hangs right and
  // down from every point of the line. Drawn as filled rectangles of whole
  // pixels, so a line covers whole device pixels on a scaled desktop too
  // (Qt's pens round their edges differently at each scale).
  const QColor c = color();
  const int pw = penWidth_;
  const int ph = penHeight_;
  if (x1 == x2 || y1 == y2) {
    painter_->fillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pw, std::abs(y2 - y1) + ph, c);
    return;
  }
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int x = x1, y = y1;;) {
    painter_->fillRect(x, y, pw, ph, c);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Graphics::drawRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const QColor c = color();
  const int pw = std::min(penWidth_, w);
  const int ph = std::min(penHeight_, h);
  painter_->fillRect(x, y, w, ph, c);
  painter_->fillRect(x, y + h - ph, w, ph, c);
  painter_->fillRect(x, y, pw, h, c);
  painter_->fillRect(x + w - pw, y, pw, h, c);
}

void Graphics::fillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  painter_->fillRect(x, y, w, h, color());
}

void Graphics::clearRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  painter_->fillRect(x, y, w, h, Qt::white);
}

void Graphics::drawString(const std::string& utf8, int x, int y, int wrapWidth) {
  const QFont font = currentFont();
  QTextLayout layout(QString::fromStdString(utf8), font);
  layOut(layout, wrapWidth);
  painter_->setPen(color());
  // y is the first line's baseline.
  const qreal ascent = layout.lineCount() > 0 ? layout.lineAt(0).ascent() : QFontMetricsF(font).ascent();
  layout.draw(painter_, QPointF(x, y - ascent));
}

int Graphics::stringWidth(const std::string& utf8) const {
  return QFontMetrics(currentFont()).horizontalAdvance(QString::fromStdString(utf8));
}

int Graphics::stringHeight(const std::string& utf8, int wrapWidth) const {
  QTextLayout layout(QString::fromStdString(utf8), currentFont());
  return static_cast<int>(layOut(layout, wrapWidth) + 0.5);
}

int Graphics::textHeight() const { return QFontMetrics(currentFont()).height(); }

void Graphics::drawPicture(const Picture& picture, int x, int y) {
  painter_->drawImage(QPoint(x, y), picture.drawable());
}

void Graphics::drawPicture(const Picture& picture, int x, int y, int w, int h, int srcX, int srcY,
                           int srcW, int srcH) {
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return;
  painter_->drawImage(QRect(x, y, w, h), picture.drawable(), QRect(srcX, srcY, srcW, srcH));
}

}  // namespace torvek::platform
