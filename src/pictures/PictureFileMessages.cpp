#include "pictures/PictureFileMessages.h"

namespace torvek {

bool pictureFileBarred(FileProblem problem) { return problem != FileProblem::None && problem != FileProblem::Empty; }

std::string pictureAccessMessage(const std::string& routine, const std::string& name, FileProblem problem) {
  return routine + ": " + name + " file access denied (" + fileProblemText(problem) + ").";
}

std::string readPictureEmptyMessage(const std::string& name) { return "ReadPicture: " + name + " is an empty file."; }

std::string readPictureUnknownMessage(const std::string& name) {
  return "ReadPicture: " + name + " is in no picture format that can be read.";
}

std::string readPictureRefusedMessage(const std::string& name, const std::string& why) {
  return "ReadPicture: " + name + " cannot be read as a PICT picture: " + why + ".";
}

}  // namespace torvek
