#pragma once
// Rules of the "Edit Victory Location" dialog that need no widget: what its
// "Exit to Map#" field gives, or why it is refused. Nothing typed is changed
// behind the user's back, so a text that is no exit code is refused rather
// than read as the nearest one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvek {

struct VLExitOfField {
  std::optional<int32_t> exit;  // nothing: refused
  std::string refusal;          // why, for the user, when refused
};

// The exit the field's text gives: no exit (-1) for an empty text, the
// number of a whole number within a VL's exit (Int32). Any other text is
// refused: one that is no whole number ("The exit to map must be a whole
// number: ..."), and a whole number beyond the range, told as typed ("The
// exit to map 99999999999 is out of range: it must be a whole number from
// -2147483648 to 2147483647."). Blanks around the number do not count.
VLExitOfField vlExitOfDialogField(std::string_view text);

}  // namespace torvek
