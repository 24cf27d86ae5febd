#pragma once
// A list-box cell's drawing surface over a QPainter: what the list's paint
// callbacks receive. It offers the plain CellSurface operations the shared
// painters use, and the QPainter itself for anything else. The painter's
// origin is the cell's top-left corner and drawing is clipped to the cell.
//
// Pictures are looked up by resource name through the provider the
// application installs; until then the row bar, the anchor and the pop-up
// triangle are drawn by simple stand-ins so lists stay readable.

#include <QColor>
#include <QFont>
#include <QImage>
#include <functional>

#include "core/ListBoxCellSurface.h"

class QPainter;

namespace torvek {

// Returns the picture of that resource name ready to draw (white already
// transparent where the picture asks for it), or nullptr when unknown.
using ListBoxPictureProvider = std::function<const QImage*(const std::string& name)>;
void setListBoxPictureProvider(ListBoxPictureProvider provider);

class QtCellSurface : public CellSurface {
 public:
  QtCellSurface(QPainter* painter, int width, int height, const QFont& font);

  QPainter& painter() { return *painter_; }
  const QFont& font() const { return font_; }
  QColor foreColor() const { return fore_; }

  int32_t width() const override { return width_; }
  int32_t height() const override { return height_; }
  void setForeColor(uint32_t rgb) override;
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void drawPicture(const std::string& picture, int32_t x, int32_t y) override;
  int32_t pictureWidth(const std::string& picture) const override;
  int32_t pictureHeight(const std::string& picture) const override;
  void setBold(bool on) override;
  void setItalic(bool on) override;
  int32_t textHeight(const std::string& text, int32_t wrapWidth) const override;
  void drawString(const std::string& text, int32_t x, int32_t y) override;
  void reserveRight(int32_t width) override;
  int32_t reservedRight() const { return reservedRight_; }

 private:
  QPainter* painter_;
  int width_;
  int height_;
  QFont font_;
  QColor fore_{Qt::black};
  int32_t reservedRight_ = 0;
};

}  // namespace torvek
