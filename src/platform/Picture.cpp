/*
 * Makes pictures from a size, a pixel buffer or a Qt image, refusing sizes past the limits, and
 * stores 32-bit pixels except for grey or indexed 8-bit images, which convert on their first
 * change. setPixel, setTransparent and changed() mark the transparent copy stale, and drawable()
 * rebuilds it on demand, only for transparency 1.
 */
#include "platform/Picture.h"


namespace torvek::platform {
namespace {

bool sizeAllowed(int64_t width, int64_t height) {
  // The product is taken in 64 bits, so it cannot overflow: 8192 × 8192 is exactly kMaxPixels and
  // passes, while 32768 × 32768 passes the side test but fails this one.
  return width > 0 && height > 0 && width <= Picture::kMaxSide && height <= Picture::kMaxSide &&
         width * height <= Picture::kMaxPixels;
}

bool thirtyTwoBits(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// A picture of 8 bits a pixel is kept as it came (a decoder's, painted as it
// is) until something changes it.
bool keptAsItCame(const QImage& image) {
  return thirtyTwoBits(image) || image.format() == QImage::Format_Grayscale8 ||
         image.format() == QImage::Format_Indexed8;
}

QImage inThirtyTwoBits(const QImage& image) {
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace

Picture::Picture(QImage image, int depth) : image_(std::move(image)), depth_(depth) {
  if (!keptAsItCame(image_)) image_ = inThirtyTwoBits(image_);
}

QImage& Picture::mutableImage() {
  // Grey and indexed pictures turn 32-bit on the first write, so callers may store QRgb values in
  // any pixel.
  if (!thirtyTwoBits(image_)) image_ = inThirtyTwoBits(image_);
  return image_;
}

PicturePtr Picture::create(int width, int height, int depth) {
  if (!sizeAllowed(width, height)) return nullptr;
  QImage image(width, height, QImage::Format_RGB32);
  // A null image means the allocation failed, so a size within the limits can still give nullptr.
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return std::make_shared<Picture>(std::move(image), depth);
}

PicturePtr Picture::fromPixelBuffer(const PixelBuffer& buffer) {
  if (!buffer.valid() || !sizeAllowed(buffer.width, buffer.height)) return nullptr;
  QImage image(buffer.width, buffer.height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  // X1R5G5B5 values use their low 16 bits and others their low 24 as 0xRRGGBB, and all become
  // opaque; i runs on across rows, so pixels holds width × height values row by row.
  const bool sixteen = buffer.format == PixelBuffer::Format::X1R5G5B5;
  size_t i = 0;
  for (int y = 0; y < buffer.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < buffer.width; ++x, ++i) {
      const uint32_t v = buffer.pixels[i];
      row[x] = 0xFF000000u | (sixteen ? rgbFromX1R5G5B5(static_cast<uint16_t>(v)) : (v & 0xFFFFFFu));
    }
  }
  return std::make_shared<Picture>(std::move(image), sixteen ? 16 : 32);
}

PicturePtr Picture::fromImage(const QImage& image) {
  if (image.isNull() || !sizeAllowed(image.width(), image.height())) return nullptr;
  return std::make_shared<Picture>(image);
}

uint32_t Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  // Alpha is dropped: an opaque red 0xFFFF0000 reads as 0xFF0000.
  return image_.pixel(x, y) & 0xFFFFFFu;
}

void Picture::setPixel(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  mutableImage().setPixel(x, y, 0xFF000000u | (rgb & 0xFFFFFFu));
  drawableValid_ = false;
}

void Picture::setTransparent(int value) {
  if (value == transparent_) return;
  transparent_ = value;
  drawableValid_ = false;
}

const QImage& Picture::drawable() const {
  if (transparent_ != 1) return image_;
  if (!drawableValid_) {
    drawable_ = image_.convertToFormat(QImage::Format_ARGB32);
    // Only exact white 0xFFFFFF becomes fully transparent; 0xFEFFFF stays opaque.
    for (int y = 0; y < drawable_.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(drawable_.scanLine(y));
      for (int x = 0; x < drawable_.width(); ++x)
        if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu) row[x] = 0;
    }
    drawableValid_ = true;
  }
  return drawable_;
}

}  // namespace torvek::platform
