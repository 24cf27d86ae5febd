#pragma once
// The one check of a picture file the user chose, and what the two picture
// readers say about a file that gives no picture: "TGA-to-Picture: back.tga
// file access denied" and "ReadPicture: back.bmp file access denied", each
// with the reason fileProblem found, and ReadPicture's messages for a file
// it cannot read as a picture.

#include <cstdint>
#include <string>

#include "files/FileProblem.h"

namespace torvek {

// The reader a file is meant for: the 16-bit TGA reader, or the reader of
// any picture file.
enum class PictureReader : uint8_t { Targa, Any };

// Why the file at path cannot go to the reader (fileProblem, with the
// longest file the reader takes); None when it can.
FileProblem pictureFileProblem(const std::string& path, PictureReader reader);

// Whether the problem keeps a picture reader from the file's bytes at all
// (an empty or too large file can be opened).
bool pictureFileBarred(FileProblem problem);

// The problem in the reader's words, naming the file: for a file that
// cannot be read, "<routine>: <name> file access denied (<reason>).", such as
// "ReadPicture: back.bmp file access denied (not a regular file but a
// FIFO)."; for an empty or too large one "<routine>: <name>: <reason>.",
// such as "TGA-to-Picture: back.tga: empty file.". The routine is
// "TGA-to-Picture" or "ReadPicture", the reason that of fileProblemText;
// empty for None.
std::string pictureFileMessage(PictureReader reader, const std::string& name, FileProblem problem);

// A picture whose file asks for a size over the limits (PictureLimits.h),
// in the reader's words: "<routine>: image size out of bounds: file <name>
// is 65535 x 65535 pixels; a picture may have 1 to 16384 pixels a side and
// 67108864 pixels in all. Operation stopped."
std::string pictureSizeMessage(PictureReader reader, const std::string& name, int64_t width, int64_t height);

// A picture another program handed over that could not be put in a file in
// memory for its decoder, with the system's error: past the file-size
// limit, "ReadPicture: <name>: the picture is larger than the system's
// file-size limit for this program (<n> bytes, ulimit -f)."; otherwise as
// a file that cannot be read.
std::string handedOverPictureMessage(const std::string& name, int error);

// "ReadPicture: <name> is in no picture format that can be read."
std::string readPictureUnknownMessage(const std::string& name);
// "ReadPicture: <name> cannot be read as a PICT picture: <why>."
std::string readPictureRefusedMessage(const std::string& name, const std::string& why);
// The same for a file of a format Qt reads, named as Qt names it, in capitals:
// "ReadPicture: <name> cannot be read as a JPEG picture: <why>."
std::string readPictureRefusedMessage(const std::string& name, const std::string& format, const std::string& why);

}  // namespace torvek
