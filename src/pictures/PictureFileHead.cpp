/*
 * Judges a picture file from its head before decoding. judgePictureFile passes the opened file's
 * size and a read from offset 0 to judgePictureHead. judgePictureHead reads at most
 * kPictureHeadBytes and has PictureHead find the format, whether it is beyond doubt, and the size
 * the head gives. It then refuses a size over the limits, or a file longer than its format and
 * size allow, with ReadPicture's message. An empty judgement, with neither format nor refusal,
 * leaves the file to be taken for some other kind.
 */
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
  // The extension keeps its dot, so one of under two characters is no extension: "back" gives ""
  // and "back." gives ".".
  if (extension.size() < 2) return {};
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension.substr(1);
}

PictureHeadJudgement judgePictureHead(uint64_t fileSize, const PictureHeadRead& read, const std::string& name,
                                      const std::string& namedFormat) {
  // Only a bounded head, however the file was made: a size that comes later
  // is the decoder's to find.
  std::string head;
  // A file shorter than the head bound is read whole, so head.size() is its length.
  if (!read(std::min(fileSize, kPictureHeadBytes), head))
    return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable));
  const std::span<const unsigned char> bytes = bytesOf(head);
  const PictureHead found = pictureHeadFormat(bytes, namedFormat);
  // No format found: neither refused nor judged a picture.
  if (found.format.empty()) return {};
  PictureHeadJudgement judged;
  judged.format = found.format;
  judged.marked = found.marked;
  judged.known = pictureHeadConclusive(bytes, judged.format, fileSize);
  const std::optional<PictureHeadSize> size = pictureHeadSize(bytes, judged.format);
  if (size && !pictureSizeAllowed(size->width, size->height))
    return refusedWith(pictureSizeMessage(PictureReader::Any, name, size->width, size->height));
  // With 0 x 0 when the head tells no size, the bound is the format's alone.
  const uint64_t maxBytes = pictureFileMaxBytes(judged.format, size ? size->width : 0, size ? size->height : 0);
  if (fileSize > maxBytes) return refusedWith(pictureFileMessage(PictureReader::Any, name, FileProblem::TooLarge));
  // A file whose head tells no size, nor its format's mark, is taken for a
  // file of another kind.
  if (!size && fileSize > head.size() && !judged.marked) return {};
  return judged;
}

PictureHeadJudgement judgePictureFile(RegularFile& file, const std::string& name, const std::string& namedFormat) {
  return judgePictureHead(
      file.size(),
      [&file](uint64_t bytes, std::string& head) {
        // head is sized to the count first, so readAt writes into its own storage from offset 0.
        head.assign(static_cast<size_t>(bytes), '\0');
        return file.readAt(0, head.data(), head.size());
      },
      name, namedFormat);
}

}  // namespace torvek
