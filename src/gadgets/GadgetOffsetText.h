#pragma once
// The text of a row's GDG-offset cell: where the gadget's image table lies in
// the loaded ScrnGadg.gdg, as upper-case hexadecimal digits without leading
// zeros followed by "h" (0 -> "0h", 4660 -> "1234h", 8000 -> "1F40h"). An
// empty cell means the row has no gadget.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvek {

// A table offset as the cell shows it; a negative offset (a damaged
// archive) as its 32-bit two's complement, which no file reaches.
std::string gadgetOffsetText(int32_t tableOffset);

// The file position an offset text names: hexadecimal digits whose value
// fits in 32 bits (either letter case) and a final "h". Anything else ("1234", "h", "12xh",
// a text over 32 bits) names none, so a hand-edited cell never makes a
// reader seek somewhere unintended.
std::optional<uint32_t> gadgetOffsetFromText(std::string_view text);

}  // namespace torvek
