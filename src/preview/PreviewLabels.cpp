/*
 * Draws preview labels from cached transparent pictures, one per combination of weight, wrap
 * width, colour and text. setFont builds the regular and bold fonts and their rounded ascents, and
 * empties the cache whenever either changes. picture lays the text out with word wrap, rasterises
 * it with kMargin pixels on every side and keeps it. draw turns the caller's baseline position
 * into the picture's top-left corner.
 */
#include "preview/PreviewLabels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <QTextOption>
#include <cmath>

#include "platform/Fonts.h"

namespace torvek {

namespace {

// Enough for every label of a large list in both looks; beyond it the
// pictures are made afresh.
constexpr size_t kMaxPictures = 8192;
// Room around the laid-out text for glyphs that reach past their advance.
constexpr int kMargin = 2;

}  // namespace

void PreviewLabels::setFont(const std::string& name, int32_t size) {
  // The same name and size keep the cache. Any other change drops every picture, since all of them
  // were drawn in the old font.
  if (name == fontName_ && size == fontSize_) return;
  fontName_ = name;
  fontSize_ = size;
  regular_ = platform::fontFor(name, size, false);
  bold_ = platform::fontFor(name, size, true);
  regularAscent_ = static_cast<int>(std::lround(QFontMetricsF(regular_).ascent()));
  boldAscent_ = static_cast<int>(std::lround(QFontMetricsF(bold_).ascent()));
  pictures_.clear();
}

int32_t PreviewLabels::lineHeight() const { return static_cast<int32_t>(std::ceil(QFontMetricsF(bold_).lineSpacing())); }

const QImage& PreviewLabels::picture(const std::string& text, int32_t wrap, bool bold, uint32_t rgb) {
  std::string key;
  key.reserve(text.size() + 24);
  // The key is, for example, "B120,16711680", then the separator, then "Tank". The separator ends
  // the numbers, so a text that starts with digits cannot run into the colour.
  key += bold ? 'B' : 'R';
  key += std::to_string(wrap);
  key += ',';
  key += std::to_string(rgb);
  key += '\x1f';
  key += text;
  auto it = pictures_.find(key);
  if (it != pictures_.end()) return it->second;
  // A full cache is emptied at once rather than trimmed; later draws build their pictures anew.
  if (pictures_.size() >= kMaxPictures) pictures_.clear();

  const QFont& font = bold ? bold_ : regular_;
  QStaticText laid(QString::fromStdString(text));
  laid.setTextFormat(Qt::PlainText);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  laid.setTextOption(option);
  // Without a text width the layout has no width to wrap at, so a wrap of 0 or below gives an
  // unwrapped label.
  if (wrap > 0) laid.setTextWidth(wrap);
  laid.prepare(QTransform(), font);
  const QSizeF size = laid.size();
  // A laid-out size of 40.3 × 15.2 becomes 41 + 4 by 16 + 4, which is a 45 × 20 picture.
  QImage image(static_cast<int>(std::ceil(size.width())) + 2 * kMargin,
               static_cast<int>(std::ceil(size.height())) + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(QColor::fromRgb(static_cast<QRgb>(rgb)));
  p.drawStaticText(QPointF(kMargin, kMargin), laid);
  p.end();
  return pictures_.emplace(std::move(key), std::move(image)).first->second;
}

void PreviewLabels::draw(QPainter& painter, const std::string& text, int32_t x, int32_t y, int32_t wrap, bool bold,
                         uint32_t rgb) {
  // y is the first line's baseline; the picture is placed by its top.
  const int ascent = bold ? boldAscent_ : regularAscent_;
  // With ascent 12, x = 10 and y = 100, the picture goes to (8, 86). Its text then starts at (10,
  // 88), whose baseline is 88 + 12 = 100.
  painter.drawImage(QPoint(x - kMargin, y - ascent - kMargin), picture(text, wrap, bold, rgb));
}

}  // namespace torvek
