// The picture decoder program: it decodes a picture file of any format Qt
// reads (PNG, JPEG, BMP, GIF, ...). The editor starts it afresh for each
// such file, once the file's head has told a format and a size within the
// limits, with the file itself as its standard input and, as its arguments,
// the format and the length the file had when the editor opened it. It
// answers into the memory file on its standard output
// (decoderprocess/DecoderReply.h). A file that takes long to decode (a
// progressive JPEG of thousands of scans) or much memory costs only this
// process, which caps its own address space, processor time and output
// before it reads a byte (decoderprocess/DecoderLimits.h); the editor stops it at
// its deadline or when the user cancels.
//
//   torvek-picture-decoder FORMAT LENGTH <file >answer

#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <charconv>
#include <cstring>
#include <new>
#include <string>

#include "core/StandardDescriptors.h"
#include "decoderprocess/DecoderLimits.h"
#include "decoderprocess/DecoderReply.h"
#include "decoderprocess/ui/ReplyImageFormats.h"
#include "files/WholeWrites.h"
#include "pictdecoder/ui/QtPictureDecoding.h"
#include "pictures/PictureDecoders.h"
#include "pictures/PictureLimits.h"

namespace {

using namespace torvek;

bool writeAll(const char* bytes, size_t size) { return writeWhole(STDOUT_FILENO, bytes, size); }

bool answer(const std::string& head) { return writeAll(head.data(), head.size()); }

// (The picture comes in one of the answer's formats; any other was taken as
// 32 bits.)
PixelFormat pixelFormatOf(const QImage& image) {
  const PixelFormat format = replyFormatOfImage(image.format());
  return format == PixelFormat::None ? PixelFormat::Rgb32 : format;
}

// A picture as decodeQtPicture gives it, in its own format: an indexed
// one's colour table filled up to 256 colours with opaque black (no pixel
// then names a colour the table lacks), and its rows as they lie, which a
// picture lays out as the answer does.
bool answerPicture(const QImage& image) {
  const PixelFormat format = pixelFormatOf(image);
  const auto width = uint32_t(image.width());
  const auto height = uint32_t(image.height());
  if (!answer(decoderReplyHead(DecoderStatus::Ok, format, width, height))) return false;
  if (format == PixelFormat::Indexed8) {
    QList<QRgb> colours = image.colorTable().mid(0, qsizetype(kDecoderReplyColours));
    colours.resize(qsizetype(kDecoderReplyColours), qRgb(0, 0, 0));
    if (!writeAll(reinterpret_cast<const char*>(colours.constData()), size_t(colours.size()) * sizeof(QRgb)))
      return false;
  }
  const uint64_t rowBytes = decoderRowBytes(format, width);
  if (uint64_t(image.bytesPerLine()) == rowBytes)
    return writeAll(reinterpret_cast<const char*>(image.constBits()), size_t(rowBytes * height));
  for (int y = 0; y < image.height(); ++y) {
    if (!writeAll(reinterpret_cast<const char*>(image.constScanLine(y)), size_t(rowBytes))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A write to a standard error whose reader went away fails; it never ends
  // the decoder.
  ignoreBrokenPipes();
  // One heap: each further one would reserve 64 MiB of the capped address
  // space for the threads Qt converts large pictures with.
  mallopt(M_ARENA_MAX, 1);
  if (std::string problem =
          limitDecoderAndEndWithParent(kPictureDecoderAddressSpace, decoderReplyMaxBytes(kPictureDecoder));
      !problem.empty())
    return answer(decoderReplyHead(DecoderStatus::Unlimited, problem)) ? 0 : 1;
  uint64_t length = 0;
  if (argc != 3 || std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), length).ec != std::errc()) return 2;
  const QByteArray format(argv[1]);
  // Qt's readers and their plugins need only the core application (given
  // the program's name alone).
  int applicationArgc = 1;
  const QCoreApplication app(applicationArgc, argv);
  try {
    const QtPictureDecoded decoded = decodeQtPicture(STDIN_FILENO, length, format);
    switch (decoded.status) {
      case DecoderStatus::Ok:
        return answerPicture(decoded.image) ? 0 : 1;
      case DecoderStatus::TooLarge:
        return answer(decoderReplyHead(DecoderStatus::TooLarge, PixelFormat::None, uint32_t(decoded.width),
                                       uint32_t(decoded.height)))
                   ? 0
                   : 1;
      default:
        return answer(decoderReplyHead(decoded.status, decoded.why.toStdString())) ? 0 : 1;
    }
  } catch (const std::bad_alloc&) {
    // No answer: the editor says it stopped without one.
    return 3;
  }
}
