/*
 * Implements the cell surface that the list's paint callbacks receive, passing fills, text and
 * pictures to a borrowed QPainter whose origin is the cell's top-left corner. Pictures are looked
 * up by name through one process-wide provider held in a function-local static. When that provider
 * is unset or answers null, three known names get simple vector drawings and fixed sizes; any
 * other name draws nothing and measures 0 by 0. Each surface keeps its own colour and font,
 * starting black and from the font passed in, and records how much of the right edge the text must
 * leave free.
 */
#include "platform/ListBoxQtSurface.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/ListBoxActions.h"

namespace torvek {
namespace {

ListBoxPictureProvider& provider() {
  static ListBoxPictureProvider p;
  return p;
}

const QImage* lookup(const std::string& name) {
  // An empty std::function tests false, so every lookup before setListBoxPictureProvider answers
  // nullptr.
  return provider() ? provider()(name) : nullptr;
}

// Stand-ins used while no picture provider knows the name.
constexpr int kBarWidth = 1800;
constexpr int kBarHeight = 64;
constexpr int kAnchorSize = 12;
constexpr int kTriangleWidth = 9;
constexpr int kTriangleHeight = 5;
const char* const kTriangle = "blacktriangleformenu";

QSize standInSize(const std::string& name) {
  if (name == kPictureSelectedRowBar) return {kBarWidth, kBarHeight};
  if (name == kPictureAnchorMark) return {kAnchorSize, kAnchorSize};
  if (name == kTriangle) return {kTriangleWidth, kTriangleHeight};
  return {0, 0};
}

void drawStandIn(QPainter& p, const std::string& name, int x, int y, int cellHeight) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (name == kPictureSelectedRowBar) {
    // Only the part a cell can show: a bar as high as the cell.
    const int h = std::min(kBarHeight, std::max(cellHeight - y, 0));
    QLinearGradient g(0, y, 0, y + h);
    g.setColorAt(0, QColor(0x5E, 0x8F, 0xE0));
    g.setColorAt(1, QColor(0x2B, 0x5C, 0xB8));
    p.fillRect(QRect(x, y, kBarWidth, h), g);
  } else if (name == kPictureAnchorMark) {
    QPen pen(Qt::black, 1.5);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The anchor is drawn inside a 12x12 box with its shaft on the box's vertical centre line.
    const double cx = x + kAnchorSize / 2.0;
    p.drawEllipse(QPointF(cx, y + 2.0), 1.5, 1.5);
    p.drawLine(QPointF(cx, y + 3.5), QPointF(cx, y + kAnchorSize - 1.0));
    p.drawLine(QPointF(cx - 3, y + 5.5), QPointF(cx + 3, y + 5.5));
    QPainterPath arc;
    arc.moveTo(x + 1.5, y + 7.5);
    arc.quadTo(cx, y + kAnchorSize + 1.0, x + kAnchorSize - 1.5, y + 7.5);
    p.drawPath(arc);
  } else if (name == kTriangle) {
    QPainterPath tri;
    tri.moveTo(x, y);
    tri.lineTo(x + kTriangleWidth, y);
    tri.lineTo(x + kTriangleWidth / 2.0, y + kTriangleHeight);
    tri.closeSubpath();
    p.fillPath(tri, Qt::black);
  }
  p.restore();
}

}  // namespace

void setListBoxPictureProvider(ListBoxPictureProvider p) { provider() = std::move(p); }

QtCellSurface::QtCellSurface(QPainter* painter, int width, int height, const QFont& font)
    : painter_(painter), width_(width), height_(height), font_(font) {}

void QtCellSurface::setForeColor(uint32_t rgb) {
  // rgb is read as 0xRRGGBB; bits above the low 24 are ignored.
  fore_ = QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void QtCellSurface::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return;  // a negative size would fill mirrored
  painter_->fillRect(QRect(x, y, w, h), fore_);
}

void QtCellSurface::drawPicture(const std::string& picture, int32_t x, int32_t y) {
  // A picture the provider knows always wins over the built-in drawing of the same name.
  if (const QImage* image = lookup(picture)) {
    painter_->drawImage(QPoint(x, y), *image);
    return;
  }
  // The cell height lets the bar drawing stop at the cell's bottom.
  drawStandIn(*painter_, picture, x, y, height_);
}

int32_t QtCellSurface::pictureWidth(const std::string& picture) const {
  if (const QImage* image = lookup(picture)) return image->width();
  return standInSize(picture).width();
}

int32_t QtCellSurface::pictureHeight(const std::string& picture) const {
  if (const QImage* image = lookup(picture)) return image->height();
  return standInSize(picture).height();
}

void QtCellSurface::reserveRight(int32_t width) {
  // Keeps the largest width asked for, clamped to the cell: in an 80-wide cell, reserving 30 then
  // 20 keeps 30, reserving 100 gives 80, and a negative width leaves the value unchanged.
  reservedRight_ = std::clamp(std::max(reservedRight_, width), 0, width_);
}

void QtCellSurface::setBold(bool on) { font_.setBold(on); }

void QtCellSurface::setItalic(bool on) { font_.setItalic(on); }

int32_t QtCellSurface::textHeight(const std::string& text, int32_t wrapWidth) const {
  const QFontMetrics fm(font_);
  // A wrap width of 0 or less measures one unwrapped line.
  if (wrapWidth <= 0) return fm.height();
  // The 2^20-high rectangle leaves the wrapped height unlimited, so the answer is the full height
  // of the word-wrapped text.
  return fm.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap,
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))
      .height();
}

void QtCellSurface::drawString(const std::string& text, int32_t x, int32_t y) {
  // Saving and restoring keeps this font and pen from leaking into later drawing on the shared
  // painter, such as the list's own cell text.
  painter_->save();
  painter_->setFont(font_);
  painter_->setPen(fore_);
  painter_->drawText(QPoint(x, y), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  painter_->restore();
}

}  // namespace torvek
