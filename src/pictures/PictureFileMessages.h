#pragma once
// Why a picture file the user chose gives no picture, in the words the two
// picture readers have always used: "TGA-to-Picture: back.tga file access
// denied." and "ReadPicture: back.bmp file access denied.", now with the
// reason where there is one to give.

#include <string>

namespace torvek {

// What stands between the program and a file's bytes.
enum class FileAccess {
  Readable,      // a regular file that may be read
  Missing,       // nothing of that name
  Folder,
  NotRegular,    // a FIFO, a device or a socket: reading would wait, or never end
  NoPermission,  // a regular file without read permission
};
FileAccess fileAccessOf(const std::string& path);

// "<routine>: <name> file access denied." for a missing file or a folder,
// with " (not a regular file)" or " (no permission to read it)" before the
// full stop for the others. routine is "TGA-to-Picture" or "ReadPicture".
std::string pictureAccessMessage(const std::string& routine, const std::string& name, FileAccess access);

// "ReadPicture: <name> is an empty file."
std::string readPictureEmptyMessage(const std::string& name);
// "ReadPicture: <name> is in no picture format that can be read."
std::string readPictureUnknownMessage(const std::string& name);
// "ReadPicture: <name> cannot be read as a PICT picture: <why>."
std::string readPictureRefusedMessage(const std::string& name, const std::string& why);

}  // namespace torvek
