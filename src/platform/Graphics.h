#pragma once
// Drawing on a canvas (inside its paint callback) or on a picture, with the
// vocabulary the windows use: a foreground colour, a pen size, a font with
// size, bold and italic; lines, framed and filled rectangles and ovals, text
// at a baseline (optionally wrapped) and its measured size, pictures drawn
// plain, from a part of them, or scaled. Coordinates are whole pixels; a
// rectangle x, y, w, h covers the pixels x to x+w-1 and y to y+h-1.

#include <QPainter>
#include <cstdint>
#include <memory>
#include <string>

namespace torvek::platform {

class Picture;

class Graphics {
 public:
  // On a painter that is already active on a surface of that size.
  Graphics(QPainter& painter, int width, int height);
  // Draws on picture until this object goes away.
  explicit Graphics(Picture& picture);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  uint32_t foreColor() const { return foreColor_; }
  void setForeColor(uint32_t rgb) { foreColor_ = rgb & 0xFFFFFFu; }
  int penWidth() const { return penWidth_; }
  void setPenWidth(int w) { penWidth_ = w < 1 ? 1 : w; }
  void setPenSize(int size) {
    setPenWidth(size);
    penHeight_ = penWidth_;
  }

  const std::string& textFont() const { return fontName_; }
  void setTextFont(const std::string& name) { fontName_ = name; }
  double textSize() const { return textSize_; }
  void setTextSize(double size) { textSize_ = size; }
  bool bold() const { return bold_; }
  void setBold(bool on) { bold_ = on; }
  bool italic() const { return italic_; }
  void setItalic(bool on) { italic_ = on; }

  void drawLine(int x1, int y1, int x2, int y2);
  void drawRect(int x, int y, int w, int h);
  void fillRect(int x, int y, int w, int h);
  // Paints the rectangle white.
  void clearRect(int x, int y, int w, int h);

  // utf8 starting at x with its baseline at y; wrapped at wrapWidth when it
  // is above 0, each further line one text height lower.
  void drawString(const std::string& utf8, int x, int y, int wrapWidth = 0);
  int stringWidth(const std::string& utf8) const;
  // Height of the text wrapped at wrapWidth (one line when 0).
  int stringHeight(const std::string& utf8, int wrapWidth) const;
  int textHeight() const;

  void drawPicture(const Picture& picture, int x, int y);
  // The source rectangle of picture into the destination rectangle, scaled
  // when their sizes differ.
  void drawPicture(const Picture& picture, int x, int y, int w, int h, int srcX, int srcY, int srcW,
                   int srcH);

  QPainter& painter() { return *painter_; }

 private:
  QFont currentFont() const;
  QColor color() const;

  std::unique_ptr<QPainter> owned_;
  QPainter* painter_;
  Picture* picture_ = nullptr;
  int width_;
  int height_;
  uint32_t foreColor_ = 0;
  int penWidth_ = 1;
  int penHeight_ = 1;
  std::string fontName_ = "System";
  double textSize_ = 0;
  bool bold_ = false;
  bool italic_ = false;
};

}  // namespace torvek::platform
