#include "pictures/PictureFileMessages.h"

#include "pictures/TgaPicture.h"

namespace torvek {

FileProblem pictureFileProblem(const std::string& path, PictureReader reader) {
  return fileProblem(path, reader == PictureReader::Targa ? kTgaPictureMaxFileBytes : kAnyFileSize);
}

bool pictureFileBarred(FileProblem problem) {
  return problem != FileProblem::None && problem != FileProblem::Empty && problem != FileProblem::TooLarge;
}

std::string pictureFileMessage(PictureReader reader, const std::string& name, FileProblem problem) {
  if (problem == FileProblem::None) return {};
  const std::string routine = reader == PictureReader::Targa ? "TGA-to-Picture" : "ReadPicture";
  if (pictureFileBarred(problem)) {
    return routine + ": " + name + " file access denied (" + fileProblemText(problem) + ").";
  }
  return routine + ": " + name + ": " + fileProblemText(problem) + ".";
}

std::string readPictureUnknownMessage(const std::string& name) {
  return "ReadPicture: " + name + " is in no picture format that can be read.";
}

std::string readPictureRefusedMessage(const std::string& name, const std::string& why) {
  return "ReadPicture: " + name + " cannot be read as a PICT picture: " + why + ".";
}

}  // namespace torvek
