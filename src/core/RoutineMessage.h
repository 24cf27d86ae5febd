#pragma once
// The messages that name the routine they come from:
// "Error (GDGExtract): unexpected EOF in file header." and
// "Warning (GDGExtract): file format may be wrong, header found: ...".

#include <string>
#include <string_view>

namespace torvek {

// "Error (" + routine + "): " + text
std::string routineError(std::string_view routine, std::string_view text);
// "Warning (" + routine + "): " + text
std::string routineWarning(std::string_view routine, std::string_view text);

}  // namespace torvek
