/*
 * Builds the picture readers' check of a chosen file and their messages. pictureFileProblem runs
 * fileProblem with the TGA reader's own longest file, or kAnyFileSize for any other reader.
 * pictureFileBarred splits the problems: empty and too large files are only reported, and every
 * other problem bars the file. pictureFileMessage uses that split to choose the "file access
 * denied (reason)" form or the plain "name: reason" form. Every message begins with the routine
 * that routineOf names for the reader.
 */
#include "pictures/PictureFileMessages.h"

#include <cerrno>

#include "files/SaveMessages.h"
#include "pictures/PictureLimits.h"
#include "pictures/TgaPicture.h"

namespace torvek {

FileProblem pictureFileProblem(const std::string& path, PictureReader reader) {
  return fileProblem(path, reader == PictureReader::Targa ? kTgaPictureMaxFileBytes : kAnyFileSize);
}

bool pictureFileBarred(FileProblem problem) {
  // None, Empty and TooLarge are the only problems that leave the bytes reachable; every other
  // problem bars the file.
  return problem != FileProblem::None && problem != FileProblem::Empty && problem != FileProblem::TooLarge;
}

namespace {

std::string routineOf(PictureReader reader) { return reader == PictureReader::Targa ? "TGA-to-Picture" : "ReadPicture"; }

}  // namespace

std::string pictureFileMessage(PictureReader reader, const std::string& name, FileProblem problem) {
  // An empty string for None lets callers test the message alone.
  if (problem == FileProblem::None) return {};
  const std::string routine = routineOf(reader);
  if (pictureFileBarred(problem)) {
    return routine + ": " + name + " file access denied (" + fileProblemText(problem) + ").";
  }
  return routine + ": " + name + ": " + fileProblemText(problem) + ".";
}

std::string pictureSizeMessage(PictureReader reader, const std::string& name, int64_t width, int64_t height) {
  return routineOf(reader) + ": image size out of bounds: file " + name + " is " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels; a picture may have 1 to " + std::to_string(kMaxPictureSide) +
         " pixels a side and " + std::to_string(kMaxPicturePixels) + " pixels in all. Operation stopped.";
}

std::string handedOverPictureMessage(const std::string& name, int error) {
  // Only EFBIG, with a limit the system reports, gets its own message; any other error, or an
  // empty limit text, falls back to the unreadable-file message.
  if (error == EFBIG) {
    if (const std::string limit = fileSizeLimitText(); !limit.empty()) {
      return "ReadPicture: " + name + ": the picture is larger than " + limit + ".";
    }
  }
  return pictureFileMessage(PictureReader::Any, name, FileProblem::Unreadable);
}

std::string readPictureUnknownMessage(const std::string& name) {
  return "ReadPicture: " + name + " is in no picture format that can be read.";
}

std::string readPictureRefusedMessage(const std::string& name, const std::string& why) {
  return readPictureRefusedMessage(name, "PICT", why);
}

std::string readPictureRefusedMessage(const std::string& name, const std::string& format, const std::string& why) {
  // Only ASCII small letters are raised: "jpeg" gives "JPEG" and "xbm" gives "XBM", so the article
  // is "an XBM".
  std::string capitals = format;
  for (char& c : capitals)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // "an ICO", "an XPM": the article goes by how the name is said.
  const char* article = !capitals.empty() && std::string("AEIOUX").find(capitals[0]) != std::string::npos ? "an" : "a";
  return "ReadPicture: " + name + " cannot be read as " + article + " " + capitals + " picture: " + why + ".";
}

}  // namespace torvek
