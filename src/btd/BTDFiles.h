#pragma once
// The file tests every BTD reader and writer makes before it touches a file.

#include <string>

namespace torvek {

// A regular file (not a folder, FIFO or device) that may be read.
bool btdIsReadableFile(const std::string& path);

// May be created or replaced: not a folder, and either an existing file that
// may be written or a new name in a folder that may be written.
bool btdIsWritableTarget(const std::string& path);

}  // namespace torvek
