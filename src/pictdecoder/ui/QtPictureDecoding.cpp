#include "pictdecoder/ui/QtPictureDecoding.h"

#include <unistd.h>

#include <QIODevice>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include "pictures/PictureFileEnd.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// The first length bytes of an open file, read where they lie: the file
// may have grown since the editor judged its length, and what came later is
// not read.
class FilePrefix : public QIODevice {
 public:
  FilePrefix(int fd, uint64_t length) : fd_(fd), length_(length), size_(length) {}
  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(size_); }
  const QByteArray& failure() const { return failure_; }
  // Reads past the file's length, up to size bytes, give zeros: padding
  // its reader reads though the picture needs none of it.
  void padTo(uint64_t size) { size_ = std::max(size, length_); }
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
    if (at >= size_ || maxSize <= 0) return 0;
    const auto wanted = static_cast<size_t>(std::min<uint64_t>(size_ - at, static_cast<uint64_t>(maxSize)));
    if (at < length_) return readAt(at, data, std::min<size_t>(wanted, static_cast<size_t>(length_ - at)));
    std::memset(data, 0, wanted);
    return static_cast<qint64>(wanted);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  int fd_;
  uint64_t length_;
  uint64_t size_;
  QByteArray failure_;
};

// What libjpeg says, through Qt's JPEG reader, while it lives: whether a
// scan's data ended before the picture did (libjpeg then fills the rest
// with grey and reads on). Only libjpeg's first warning of a picture is
// said. Qt's warnings of JPEG are heard whatever the logging rules say, and
// passed on only where the rules let them.
class JpegWarnings {
 public:
  JpegWarnings() {
    dataEndedEarly_ = false;
    previousHandler_ = qInstallMessageHandler(&JpegWarnings::handle);
    previousFilter_ = QLoggingCategory::installFilter(&JpegWarnings::filter);
  }
  ~JpegWarnings() {
    QLoggingCategory::installFilter(previousFilter_);
    qInstallMessageHandler(previousHandler_);
  }
  JpegWarnings(const JpegWarnings&) = delete;
  JpegWarnings& operator=(const JpegWarnings&) = delete;
  bool dataEndedEarly() const { return dataEndedEarly_; }

 private:
  static constexpr const char* kCategory = "qt.gui.imageio.jpeg";
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool jpeg = context.category && qstrcmp(context.category, kCategory) == 0;
    if (message.contains(QLatin1String("premature end of data segment"))) dataEndedEarly_ = true;
    if (jpeg && type == QtWarningMsg && !warningsWanted_) return;
    if (previousHandler_) previousHandler_(type, context, message);
  }
  static void filter(QLoggingCategory* category) {
    if (previousFilter_) previousFilter_(category);
    if (qstrcmp(category->categoryName(), kCategory) != 0) return;
    warningsWanted_ = category->isWarningEnabled();
    category->setEnabled(QtWarningMsg, true);
  }

  static inline bool dataEndedEarly_ = false;
  static inline bool warningsWanted_ = true;
  static inline QtMessageHandler previousHandler_ = nullptr;
  static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
};

// The picture of a BMP (or DIB) file, read into a picture of its size and
// format filled with colour 0 first: the pixels its run-length data skips
// (a move, a row or picture ended early) are left as they were by Qt's
// reader, which reads into a picture of the same size and format without
// allocating another. Any other file's picture as its reader allocates it.
QImage readPicture(QImageReader& reader, const QByteArray& format) {
  QImage image;
  if (format == "bmp" || format == "dib") {
    // (A picture stored top row first gives a negative height.)
    const QSize size = reader.size();
    const QImage::Format kind = reader.imageFormat();
    const int height = size.height() < 0 ? -size.height() : size.height();
    if (kind != QImage::Format_Invalid && pictureSizeAllowed(size.width(), height)) {
      image = QImage(size.width(), height, kind);
      image.fill(0);
    }
  }
  if (!reader.read(&image)) return QImage();
  return image;
}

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
  const QByteArray kind = format.toLower();
  // A file that ends before its picture does is damaged: Qt's readers of
  // these formats would show what they have, the rest grey or black.
  const PictureFileEnd end =
      pictureFileEnd(kind.toStdString(), length, [&file](uint64_t at, unsigned char* into, size_t size) {
        return file.readAt(at, reinterpret_cast<char*>(into), size);
      });
  if (end.kind == PictureFileEnd::Kind::Whole) file.padTo(end.end + end.padding);
  QImageReader reader(&file, format);
  if (const QSize size = reader.size(); size.isValid() && !pictureSizeAllowed(size.width(), size.height()))
    return tooLarge(size.width(), size.height());
  QtPictureDecoded out;
  const auto unreadable = [&file, &out] {
    out.status = DecoderStatus::Unreadable;
    out.why = file.failure();
    return out;
  };
  if (end.kind == PictureFileEnd::Kind::Unreadable) return unreadable();
  if (end.kind == PictureFileEnd::Kind::CutShort) return out;
  std::optional<JpegWarnings> jpegWarnings;
  if (kind == "jpeg" || kind == "jpg") jpegWarnings.emplace();
  QImage image = readPicture(reader, kind);
  if (!file.failure().isEmpty()) return unreadable();
  // A JPEG whose scan's data ends early, before an end marker, is as
  // damaged as one cut short.
  if (image.isNull() || (jpegWarnings && jpegWarnings->dataEndedEarly())) return out;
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
