#include "pictdecoder/ui/QtPictureDecoding.h"

#include <unistd.h>

#include <QIODevice>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "pictures/PictureFileEnd.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// The first length bytes of an open file, read where they lie: the file
// may have grown since the editor judged its length, and what came later is
// not read.
class FilePrefix : public QIODevice {
 public:
  FilePrefix(int fd, uint64_t length) : fd_(fd), length_(length) {}
  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(length_); }
  const QByteArray& failure() const { return failure_; }
  // Up to size bytes at offset at, as one read gives them; -1 when the file
  // cannot be read, with the system's reason kept as the failure.
  int64_t readAt(uint64_t at, char* into, size_t size) {
    for (;;) {
      const ssize_t got = ::pread(fd_, into, size, static_cast<off_t>(at));
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      failure_ = std::strerror(errno);
      return -1;
    }
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const auto at = static_cast<uint64_t>(pos());
    if (at >= length_ || maxSize <= 0) return 0;
    return readAt(at, data, static_cast<size_t>(std::min<uint64_t>(length_ - at, static_cast<uint64_t>(maxSize))));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  int fd_;
  uint64_t length_;
  QByteArray failure_;
};

QImage::Format keptFormat(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Indexed8:
      return image.format();
    case QImage::Format_Grayscale16:
      return QImage::Format_Grayscale8;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return QImage::Format_Indexed8;
    default:
      return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  }
}

QtPictureDecoded tooLarge(int64_t width, int64_t height) {
  QtPictureDecoded out;
  out.status = DecoderStatus::TooLarge;
  out.width = width;
  out.height = height;
  return out;
}

}  // namespace

QtPictureDecoded decodeQtPicture(int fd, uint64_t length, const QByteArray& format) {
  // Qt's own bound (128 MiB by default) would refuse pictures within the
  // program's limits.
  QImageReader::setAllocationLimit(kPictureDecodeMaxMiB);
  FilePrefix file(fd, length);
  file.open(QIODevice::ReadOnly);
  QImageReader reader(&file, format);
  if (const QSize size = reader.size(); size.isValid() && !pictureSizeAllowed(size.width(), size.height()))
    return tooLarge(size.width(), size.height());
  QtPictureDecoded out;
  // A file that ends before its picture does is damaged: Qt's readers of
  // these formats would show what they have, the rest grey or black.
  const PictureFileEnd end = pictureFileEnd(
      format.toLower().toStdString(), length, [&file](uint64_t at, unsigned char* into, size_t size) {
        return file.readAt(at, reinterpret_cast<char*>(into), size);
      });
  const auto unreadable = [&file, &out] {
    out.status = DecoderStatus::Unreadable;
    out.why = file.failure();
    return out;
  };
  if (end.kind == PictureFileEnd::Kind::Unreadable) return unreadable();
  if (end.kind == PictureFileEnd::Kind::CutShort) return out;
  QImage image = reader.read();
  if (!file.failure().isEmpty()) return unreadable();
  if (image.isNull()) return out;
  if (!pictureSizeAllowed(image.width(), image.height())) return tooLarge(image.width(), image.height());
  // As a displayable picture holds it: a picture of 8 bits a pixel as it
  // is (grey, or 256 colours), at a quarter of the size of 32 bits, any
  // other at 32 bits, with alpha where the picture has it.
  const QImage::Format wanted = keptFormat(image);
  if (image.format() != wanted) image.convertTo(wanted);
  // (Only memory can fail it.)
  if (image.format() != wanted) throw std::bad_alloc();
  out.status = DecoderStatus::Ok;
  out.image = std::move(image);
  return out;
}

}  // namespace torvek
