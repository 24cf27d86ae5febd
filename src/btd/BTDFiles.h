#pragma once
// The file test every BTD writer makes before it touches a file, and the
// write itself. Readers test with readableRegularFile (core/RegularFile.h).

#include <string>
#include <string_view>

namespace torvek {

// May be created or replaced: not a folder, and either an existing file that
// may be written or a new name in a folder that may be written.
bool btdIsWritableTarget(const std::string& path);

// Writes a whole BTD file through the safe-save helper after the target test.
// False, with the reason in *error, when the target is refused or the write
// fails; the previous file is then untouched.
bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace torvek
