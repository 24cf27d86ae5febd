#include "pictures/ui/QtPictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "pictures/PictureFileMessages.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// Where the head is looked at first.
constexpr uint64_t kFirstHeadBytes = 256 << 10;

QtPictureHead refusedWith(std::string message) {
  QtPictureHead head;
  head.refusal = std::move(message);
  return head;
}

// The format Qt finds in the bytes (byContent set), and failing that the
// one named for them when its reader takes the bytes; empty when none does.
QByteArray formatOf(QByteArray& bytes, const std::string& namedFormat, bool& byContent) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader content(&buffer);
  byContent = true;
  if (const QByteArray format = content.format(); !format.isEmpty()) return format;
  byContent = false;
  if (namedFormat.empty()) return {};
  const QByteArray named = QByteArray::fromStdString(namedFormat);
  buffer.seek(0);
  QImageReader byName(&buffer, named);
  return byName.canRead() ? named : QByteArray();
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

QtPictureHead sizeRefusal(const std::string& name, const QSize& size) {
  return refusedWith(pictureSizeMessage(PictureReader::Any, name, size.width(), size.height()));
}

}  // namespace

std::string formatNamedBy(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  if (extension.size() < 2) return {};
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension.substr(1);
}

QtPictureHead judgeQtPicture(RegularFile& file, const std::string& name, const std::string& namedFormat) {
  // Most files tell their format and size at once: the rest of the head is
  // read only for a size not told yet.
  QByteArray head;
  const auto readHead = [&file, &head](uint64_t bytes) {
    head = QByteArray(static_cast<qsizetype>(std::min(file.size(), bytes)), '\0');
    return file.readAt(0, head.data(), static_cast<size_t>(head.size()));
  };
  if (!readHead(kFirstHeadBytes))
    return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable));
  bool byContent = false;
  const QByteArray format = formatOf(head, namedFormat, byContent);
  if (format.isEmpty()) return {};
  QtPictureHead judged;
  judged.format = format.toStdString();
  judged.marked = byContent && pictureFormatSigned(judged.format);
  bool sizeKnowable = false;
  std::optional<QSize> headSize = sizeIn(head, format, &sizeKnowable);
  if (!headSize && sizeKnowable && file.size() > static_cast<uint64_t>(head.size())) {
    if (!readHead(kPictureHeadBytes))
      return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable));
    headSize = sizeIn(head, format);
  }
  if (headSize && !pictureSizeAllowed(headSize->width(), headSize->height())) return sizeRefusal(name, *headSize);
  const uint64_t maxBytes = pictureFileMaxBytes(judged.format, headSize ? headSize->width() : 0,
                                                headSize ? headSize->height() : 0);
  if (file.size() > maxBytes) return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::TooLarge));
  // A picture's size comes before its other data ends: a file of a format
  // that tells sizes, whose head tells none, is not read on; damaged, when
  // it bears the format's mark (such as a JPEG mark followed by zeros).
  if (!headSize && sizeKnowable && file.size() > static_cast<uint64_t>(head.size())) {
    if (!judged.marked) return {};
    judged.refusal = readPictureRefusedMessage(name, judged.format, "the file is damaged");
  }
  return judged;
}

}  // namespace torvek
