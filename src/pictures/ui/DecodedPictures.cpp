#include "pictures/ui/DecodedPictures.h"

#include <QImage>
#include <bit>

namespace torvek {
namespace {

using KeptAnswer = std::shared_ptr<const DecoderAnswer>;

void releaseAnswer(void* kept) { delete static_cast<KeptAnswer*>(kept); }

// A picture over pixels that lie in the answer, which it keeps.
platform::PicturePtr pictureOver(const KeptAnswer& answer, std::span<const unsigned char> pixels, int width,
                                 int height, QImage::Format format) {
  auto* kept = new KeptAnswer(answer);
  const QImage image(pixels.data(), width, height, qsizetype(width) * 4, format, releaseAnswer, kept);
  // A picture that was not made never calls its clean-up.
  if (image.isNull()) {
    delete kept;
    return nullptr;
  }
  return platform::Picture::fromImage(image);
}

}  // namespace

platform::PicturePtr pictureOfPictReply(const KeptAnswer& answer, const PictReply& reply) {
  if constexpr (std::endian::native == std::endian::little) {
    return pictureOver(answer, reply.pixels, reply.width, reply.height, QImage::Format_RGB32);
  }
  QImage image(reply.width, reply.height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  size_t i = 0;
  for (int y = 0; y < reply.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < reply.width; ++x) row[x] = 0xFF000000u | reply.pixel(i++);
  }
  return platform::Picture::fromImage(image);
}

platform::PicturePtr pictureOfAnswer(const KeptAnswer& answer, const PictureReply& reply) {
  return pictureOver(answer, reply.pixels, reply.width, reply.height,
                     reply.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace torvek
