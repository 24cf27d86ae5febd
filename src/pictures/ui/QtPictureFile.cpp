#include "pictures/ui/QtPictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "pictures/PictureFileMessages.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

QtPictureRead refusedWith(std::string message) {
  QtPictureRead read;
  read.refusal = std::move(message);
  return read;
}

// The format Qt finds in the bytes, and failing that the one the file's
// extension names when its reader takes the bytes; empty when none does.
QByteArray formatOf(QByteArray& bytes, const std::string& name) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader byContent(&buffer);
  if (const QByteArray format = byContent.format(); !format.isEmpty()) return format;
  std::string extension = std::filesystem::path(name).extension().string();
  if (extension.size() < 2) return {};
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const QByteArray suffix = QByteArray::fromStdString(extension.substr(1));
  buffer.seek(0);
  QImageReader byName(&buffer, suffix);
  return byName.canRead() ? suffix : QByteArray();
}

// The picture's size as the bytes give it; nothing when they do not (yet).
// knowable tells whether the format's reader gives sizes at all.
std::optional<QSize> sizeIn(QByteArray& bytes, const QByteArray& format, bool* knowable = nullptr) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  if (knowable) *knowable = reader.supportsOption(QImageIOHandler::Size);
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  return size;
}

QtPictureRead sizeRefusal(const std::string& name, const QSize& size) {
  return refusedWith(pictureSizeMessage(PictureReader::Any, name, size.width(), size.height()));
}

}  // namespace

QtPictureRead readQtPicture(RegularFile& file, const std::string& name) {
  // Qt's own bound (128 MiB by default) would refuse pictures within the
  // program's limits, and name no reason.
  QImageReader::setAllocationLimit(kPictureDecodeMaxMiB);
  QByteArray head(static_cast<qsizetype>(std::min(file.size(), kPictureHeadBytes)), '\0');
  if (!file.readAt(0, head.data(), static_cast<size_t>(head.size()))) return {};
  const QByteArray format = formatOf(head, name);
  if (format.isEmpty()) return {};
  bool sizeKnowable = false;
  const std::optional<QSize> headSize = sizeIn(head, format, &sizeKnowable);
  if (headSize && !pictureSizeAllowed(headSize->width(), headSize->height())) return sizeRefusal(name, *headSize);
  const uint64_t maxBytes = pictureFileMaxBytes(format.toStdString(), headSize ? headSize->width() : 0,
                                                headSize ? headSize->height() : 0);
  if (file.size() > maxBytes) return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::TooLarge));
  const bool whole = file.size() == static_cast<uint64_t>(head.size());
  // A picture's size comes before its other data ends: a file of a format
  // that tells sizes, whose head tells none, is damaged (or no picture at
  // all, such as a JPEG mark followed by zeros), and is not read on.
  if (!headSize && sizeKnowable && !whole) return {};
  // The rest after the head, as long as the file was when it was opened.
  QByteArray bytes = std::move(head);
  if (!whole) {
    const auto had = static_cast<uint64_t>(bytes.size());
    bytes.resize(static_cast<qsizetype>(file.size()));
    if (!file.readAt(had, bytes.data() + had, static_cast<size_t>(file.size() - had)))
      return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable));
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  const QImage image = reader.read();
  if (image.isNull()) return {};
  if (!pictureSizeAllowed(image.width(), image.height())) return sizeRefusal(name, image.size());
  QtPictureRead picture;
  picture.picture = platform::Picture::fromImage(image);
  return picture;
}

}  // namespace torvek
