#pragma once
// The unsaved-changes mark at the end of a window title: a blank and a
// bullet (U+2022). Titles are UTF-8.

#include <string>

namespace torvek {

inline constexpr const char* kModifiedMark = " \xE2\x80\xA2";

// Whether the title ends with the mark.
bool titleHasModifiedMark(const std::string& title);

// The title with the mark added (modified) or taken away (not modified).
// Only a mark that marking added is taken away: a title that merely ends in
// a bullet keeps it, and an empty title comes back empty.
std::string titleWithModifiedMark(const std::string& title, bool modified);

}  // namespace torvek
