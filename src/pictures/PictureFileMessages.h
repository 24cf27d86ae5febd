#pragma once
// Why a picture file the user chose gives no picture, in the words the two
// picture readers have always used: "TGA-to-Picture: back.tga file access
// denied." and "ReadPicture: back.bmp file access denied.", now with the
// reason where there is one to give.

#include <string>

#include "core/RegularFile.h"

namespace torvek {

// Whether the problem (fileProblem) keeps a picture reader from the file's
// bytes. An empty file is no such problem: the reader says it is empty.
bool pictureFileBarred(FileProblem problem);

// "<routine>: <name> file access denied." for a missing file, a folder or a
// file that cannot be opened, with " (not a regular file)" or " (no
// permission to read it)" before the full stop for those. routine is
// "TGA-to-Picture" or "ReadPicture".
std::string pictureAccessMessage(const std::string& routine, const std::string& name, FileProblem problem);

// "ReadPicture: <name> is an empty file."
std::string readPictureEmptyMessage(const std::string& name);
// "ReadPicture: <name> is in no picture format that can be read."
std::string readPictureUnknownMessage(const std::string& name);
// "ReadPicture: <name> cannot be read as a PICT picture: <why>."
std::string readPictureRefusedMessage(const std::string& name, const std::string& why);

}  // namespace torvek
