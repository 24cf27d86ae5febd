#pragma once
// How the pixels of a decoder's answer lie, as Qt's image formats: one table
// for the picture decoder that writes an answer and the editor that takes
// it, so neither meets a format the other lacks. Header only: the picture
// decoder links no library of the editor's windows.

#include <QImage>
#include <utility>

#include "decoderprocess/DecoderReply.h"

namespace torvek {

inline constexpr std::pair<PixelFormat, QImage::Format> kReplyImageFormats[] = {
    {PixelFormat::Rgb32, QImage::Format_RGB32},
    {PixelFormat::Argb32, QImage::Format_ARGB32},
    {PixelFormat::Grey8, QImage::Format_Grayscale8},
    {PixelFormat::Indexed8, QImage::Format_Indexed8},
};

// Qt's format of an answer's pixels; Format_Invalid for None.
inline QImage::Format imageFormatOfReply(PixelFormat format) {
  for (const auto& [reply, image] : kReplyImageFormats)
    if (reply == format) return image;
  return QImage::Format_Invalid;
}

// The answer's format of a picture in one of the formats above; any other
// is none.
inline PixelFormat replyFormatOfImage(QImage::Format format) {
  for (const auto& [reply, image] : kReplyImageFormats)
    if (image == format) return reply;
  return PixelFormat::None;
}

}  // namespace torvek
