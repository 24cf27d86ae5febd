#pragma once
// The row labels of the gadget preview, drawn from pictures of them that are
// kept between repaints: a drag repaints every frame, and laying out and
// rasterising a thousand labels anew each time would cost more than all the
// rest of the picture. A label is its text, wrap width, weight and colour.

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <unordered_map>

class QPainter;

namespace torvek {

class PreviewLabels {
 public:
  // The font of all labels; a change drops the kept pictures. Called before
  // the first draw.
  void setFont(const std::string& name, int32_t size);
  // The line spacing of the bold font, the taller one.
  int32_t lineHeight() const;
  // text with its first baseline starting at (x, y), wrapped at wrap pixels
  // (one line when wrap is 0 or less).
  void draw(QPainter& painter, const std::string& text, int32_t x, int32_t y, int32_t wrap, bool bold,
            uint32_t rgb);

 private:
  const QImage& picture(const std::string& text, int32_t wrap, bool bold, uint32_t rgb);

  std::string fontName_;
  int32_t fontSize_ = -1;
  QFont regular_;
  QFont bold_;
  // The fonts' ascents in whole pixels, measured once per font rather than
  // once per label drawn.
  int regularAscent_ = 0;
  int boldAscent_ = 0;
  std::unordered_map<std::string, QImage> pictures_;
};

}  // namespace torvek
