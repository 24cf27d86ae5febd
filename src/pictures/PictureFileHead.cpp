#include "pictures/PictureFileHead.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <span>

#include "pictures/PictureFileMessages.h"
#include "pictures/PictureHead.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// Where the head is looked at first.
constexpr uint64_t kFirstHeadBytes = 256 << 10;

PictureHeadJudgement refusedWith(std::string message) {
  PictureHeadJudgement judged;
  judged.refusal = std::move(message);
  return judged;
}

std::span<const unsigned char> bytesOf(const std::string& head) {
  return {reinterpret_cast<const unsigned char*>(head.data()), head.size()};
}

}  // namespace

std::string formatNamedBy(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  if (extension.size() < 2) return {};
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension.substr(1);
}

PictureHeadJudgement judgePictureHead(uint64_t fileSize, const PictureHeadRead& read, const std::string& name,
                                      const std::string& namedFormat) {
  // Most files tell their format and size at once: the rest of the head is
  // read only for a size not told yet.
  std::string head;
  const auto readHead = [&](uint64_t bytes) { return read(std::min(fileSize, bytes), head); };
  if (!readHead(kFirstHeadBytes))
    return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable));
  const PictureHead found = pictureHeadFormat(bytesOf(head), namedFormat);
  if (found.format.empty()) return {};
  PictureHeadJudgement judged;
  judged.format = found.format;
  judged.marked = found.marked;
  std::optional<PictureHeadSize> size = pictureHeadSize(bytesOf(head), judged.format);
  if (!size && fileSize > head.size()) {
    if (!readHead(kPictureHeadBytes))
      return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable));
    size = pictureHeadSize(bytesOf(head), judged.format);
  }
  if (size && !pictureSizeAllowed(size->width, size->height))
    return refusedWith(pictureSizeMessage(PictureReader::Any, name, size->width, size->height));
  const uint64_t maxBytes = pictureFileMaxBytes(judged.format, size ? size->width : 0, size ? size->height : 0);
  if (fileSize > maxBytes) return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::TooLarge));
  // A picture's size comes before its other data ends: a file whose head
  // tells none is not read on; damaged, when it bears the format's mark
  // (such as a JPEG mark followed by zeros).
  if (!size && fileSize > head.size()) {
    if (!judged.marked) return {};
    judged.refusal = readPictureRefusedMessage(name, judged.format, "the file is damaged");
  }
  return judged;
}

PictureHeadJudgement judgePictureFile(RegularFile& file, const std::string& name, const std::string& namedFormat) {
  return judgePictureHead(
      file.size(),
      [&file](uint64_t bytes, std::string& head) {
        head.assign(static_cast<size_t>(bytes), '\0');
        return file.readAt(0, head.data(), head.size());
      },
      name, namedFormat);
}

}  // namespace torvek
