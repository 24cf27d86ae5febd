#pragma once
// The write of a BTD file, after the file test every writer makes before it
// touches a file (writeRefusal, files/WriteRefusal.h), on the file the save
// then replaces: it is looked at once. Readers test with readableRegularFile
// (files/RegularFile.h).

#include <string>
#include <string_view>

#include "files/SafeSave.h"

namespace torvek {

// Writes a whole BTD file through the safe-save helper after the target
// test. Not done when the target is refused (the refusal as the failure's
// reason, at SaveStep::Create) or the write fails: the previous file is then
// untouched, unless the failure names the copy that holds its old contents.
SaveOutcome btdWrite(const std::string& path, std::string_view bytes);
// The same, telling no more than whether it was done and, when not, why.
bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace torvek
