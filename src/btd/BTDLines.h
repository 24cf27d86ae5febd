#pragma once
// Line handling of the BTD text form. The line-end detection and the line
// reader behave exactly as the program's shared text-line routines do; they
// are kept here, in this one small pair, until those shared routines exist,
// so switching over touches nothing else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

// Line-end modes: 0 LF, 2 CR, 3 CR LF, -1 none found (or the file cannot be
// read). Only the first run of CR and LF bytes decides.
int32_t btdDetermineLineEnd(const std::string& path);

// One line from the reader's position: up to LF (modes 0 and 3) or CR
// (mode 2), that byte consumed; every other CR and LF byte dropped; in any
// other mode the rest of the data. Empty at the end of the data.
std::string btdReadLine(BinaryReader& in, int32_t mode);

// The first TAB-separated field of line that is not empty; "" when none.
std::string btdFirstValueOfLine(std::string_view line);

// The TAB-separated fields of line that are not empty, in order, at most max.
std::vector<std::string> btdNonEmptyFields(std::string_view line, size_t max);

}  // namespace torvek
