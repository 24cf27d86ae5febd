#pragma once
// The write of a BTD file, after the file test every writer makes before it
// touches a file (fileWriteRefusal, core/WriteRefusal.h). Readers test with
// readableRegularFile (core/RegularFile.h).

#include <string>
#include <string_view>

namespace torvek {

// Writes a whole BTD file through the safe-save helper after the target test.
// False, with the reason in *error, when the target is refused or the write
// fails; the previous file is then untouched.
bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace torvek
