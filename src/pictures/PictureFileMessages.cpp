#include "pictures/PictureFileMessages.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace torvek {

FileAccess fileAccessOf(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (path.empty() || ec || !std::filesystem::exists(status)) return FileAccess::Missing;
  if (std::filesystem::is_directory(status)) return FileAccess::Folder;
  if (!std::filesystem::is_regular_file(status)) return FileAccess::NotRegular;
  // As opening it would find: with the effective user's rights.
  if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return FileAccess::NoPermission;
  return FileAccess::Readable;
}

std::string pictureAccessMessage(const std::string& routine, const std::string& name, FileAccess access) {
  std::string reason;
  if (access == FileAccess::NotRegular) reason = " (not a regular file)";
  if (access == FileAccess::NoPermission) reason = " (no permission to read it)";
  return routine + ": " + name + " file access denied" + reason + ".";
}

std::string readPictureEmptyMessage(const std::string& name) { return "ReadPicture: " + name + " is an empty file."; }

std::string readPictureUnknownMessage(const std::string& name) {
  return "ReadPicture: " + name + " is in no picture format that can be read.";
}

std::string readPictureRefusedMessage(const std::string& name, const std::string& why) {
  return "ReadPicture: " + name + " cannot be read as a PICT picture: " + why + ".";
}

}  // namespace torvek
