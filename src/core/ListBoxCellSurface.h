#pragma once
// The drawing surface of one list-box cell, as the shared cell painters see
// it: origin at the cell's top-left corner, the cell's width and height, a
// foreground colour, filled rectangles, pictures at their own size, and text.
// The list box's Qt layer supplies one over a QPainter; tests record the
// calls.
//
// Colours are 24-bit RGB values 0xRRGGBB. Pictures are named as the
// application's picture resources ("imageSelectedRowBar").

#include <cstdint>
#include <string>

namespace torvek {

class CellSurface {
 public:
  virtual ~CellSurface() = default;
  virtual int32_t width() const = 0;
  virtual int32_t height() const = 0;
  virtual void setForeColor(uint32_t rgb) = 0;
  // Fills in the foreground colour; a rectangle without area draws nothing.
  virtual void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  // Draws the picture unscaled with its top-left corner at (x, y).
  virtual void drawPicture(const std::string& picture, int32_t x, int32_t y) = 0;
  virtual int32_t pictureWidth(const std::string& picture) const = 0;
  virtual int32_t pictureHeight(const std::string& picture) const = 0;
  // Text in the list's font with these styles, in the foreground colour.
  virtual void setBold(bool on) = 0;
  virtual void setItalic(bool on) = 0;
  // Height the text takes when wrapped to wrapWidth (0: no wrapping).
  virtual int32_t textHeight(const std::string& text, int32_t wrapWidth) const = 0;
  // One line of UTF-8 text with its baseline at y, neither wrapped nor
  // condensed; clipped by the cell.
  virtual void drawString(const std::string& text, int32_t x, int32_t y) = 0;
  // A background painter marks a strip at the cell's right edge (a mark
  // picture) that the cell's text must leave free; the list then stops its
  // own text, and a text painter's, short of it.
  virtual void reserveRight(int32_t /*width*/) {}
};

}  // namespace torvek
