#pragma once
// The file test every BTD writer makes before it touches a file, and the
// write itself. Readers test with readableRegularFile (core/RegularFile.h).

#include <optional>
#include <string>
#include <string_view>

namespace torvek {

// Why path may not be created or replaced, as the end of a sentence ("its
// folder is read-only"): the rule every writer keeps (core/WriteRefusal.h).
std::optional<std::string> btdWriteRefusal(const std::string& path);

// Writes a whole BTD file through the safe-save helper after the target test.
// False, with the reason in *error, when the target is refused or the write
// fails; the previous file is then untouched.
bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace torvek
