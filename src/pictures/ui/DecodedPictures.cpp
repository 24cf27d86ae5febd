#include "pictures/ui/DecodedPictures.h"

#include <QImage>
#include <QList>
#include <cstring>

#include "decoderprocess/ui/ReplyImageFormats.h"

namespace torvek {
namespace {

using KeptAnswer = std::shared_ptr<const DecoderAnswer>;

void releaseAnswer(void* kept) { delete static_cast<KeptAnswer*>(kept); }

}  // namespace

platform::PicturePtr pictureOfReply(const KeptAnswer& answer, const DecoderReply& reply) {
  const QImage::Format format = imageFormatOfReply(reply.format);
  if (format == QImage::Format_Invalid) return nullptr;
  auto* kept = new KeptAnswer(answer);
  QImage image(reply.rows.data(), reply.width, reply.height, qsizetype(reply.rowBytes), format, releaseAnswer, kept);
  // A picture that was not made never calls its clean-up.
  if (image.isNull()) {
    delete kept;
    return nullptr;
  }
  if (format == QImage::Format_Indexed8) {
    // (The table is the picture's own; its rows stay where they lie.)
    QList<QRgb> colours(static_cast<qsizetype>(kDecoderReplyColours));
    std::memcpy(colours.data(), reply.colours.data(), reply.colours.size());
    image.setColorTable(colours);
  }
  return platform::Picture::fromImage(image);
}

}  // namespace torvek
