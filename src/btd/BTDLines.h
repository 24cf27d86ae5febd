#pragma once
// Field handling of the BTD text form's lines; the lines themselves come from
// the shared text-line reader.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvek {

// The first TAB-separated field of line that is not empty; "" when none.
std::string btdFirstValueOfLine(std::string_view line);

// The TAB-separated fields of line that are not empty, in order, at most max.
std::vector<std::string> btdNonEmptyFields(std::string_view line, size_t max);

// The number of VL lines a count line gives: the number of its first value
// (0 when that is no number).
int32_t btdCountOfLine(std::string_view line);

}  // namespace torvek
