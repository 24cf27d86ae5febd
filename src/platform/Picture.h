#pragma once
// A picture held in memory: the program's fixed pictures, off-screen
// drawing surfaces, decoded game images and picture files. Pixels are read
// and written as 0xRRGGBB. With its transparency set to 1, its white pixels
// are transparent wherever it is drawn.
//
// Pictures are shared (PicturePtr): code compares a control's picture with a
// getter's result by identity, so a picture is never copied behind a
// caller's back.

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "core/PixelBuffer.h"

namespace torvek::platform {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
 public:
  // Larger pictures are refused rather than allocated (hostile sizes).
  static constexpr int kMaxSide = 32768;
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  // A white picture; nullptr when a side is not positive or too large.
  // depth is kept for callers that ask; storage is 32-bit, but for a
  // picture of 8 bits a pixel (grey, or 256 colours) made from an image of
  // that format, which stays so until it is changed (mutableImage,
  // setPixel).
  static PicturePtr create(int width, int height, int depth = 32);
  // nullptr for an invalid or oversized buffer.
  static PicturePtr fromPixelBuffer(const PixelBuffer& buffer);
  static PicturePtr fromImage(const QImage& image);

  explicit Picture(QImage image, int depth = 32);

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  int depth() const { return depth_; }

  // 0 outside the picture.
  uint32_t pixel(int x, int y) const;
  // Ignored outside the picture.
  void setPixel(int x, int y, uint32_t rgb);

  int transparent() const { return transparent_; }
  void setTransparent(int value);

  const QImage& image() const { return image_; }
  // For direct changes, always 32-bit (a picture of 8 bits a pixel becomes
  // one first); call changed() afterwards.
  QImage& mutableImage();
  void changed() { drawableValid_ = false; }

  // What drawing shows: with transparency 1, white pixels are transparent.
  const QImage& drawable() const;

 private:
  QImage image_;
  int depth_ = 32;
  int transparent_ = 0;
  mutable QImage drawable_;
  mutable bool drawableValid_ = false;
};

}  // namespace torvek::platform
