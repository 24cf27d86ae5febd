#pragma once
// Why a picture file the user chose gives no picture: the two picture
// readers' "TGA-to-Picture: back.tga file access denied" and "ReadPicture:
// back.bmp file access denied", each with the reason fileProblem found, and
// ReadPicture's messages for a file it cannot read as a picture.

#include <string>

#include "core/RegularFile.h"

namespace torvek {

// Whether the problem (fileProblem) keeps a picture reader from the file's
// bytes. An empty file is no such problem: the reader says it is empty.
bool pictureFileBarred(FileProblem problem);

// "<routine>: <name> file access denied (<reason>)." with the reason in the
// words of fileProblemText, such as "ReadPicture: back.bmp file access
// denied (not a regular file but a FIFO).". routine is "TGA-to-Picture" or
// "ReadPicture".
std::string pictureAccessMessage(const std::string& routine, const std::string& name, FileProblem problem);

// "ReadPicture: <name> is an empty file."
std::string readPictureEmptyMessage(const std::string& name);
// "ReadPicture: <name> is in no picture format that can be read."
std::string readPictureUnknownMessage(const std::string& name);
// "ReadPicture: <name> cannot be read as a PICT picture: <why>."
std::string readPictureRefusedMessage(const std::string& name, const std::string& why);

}  // namespace torvek
