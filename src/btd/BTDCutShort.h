#pragma once
// Whether a BTD file holds all that its first bytes announce. The binary
// forms have fixed lengths, and a text BTD's count line says how many lines
// follow it; a file that ends earlier is refused by every reader rather than
// taken for a whole BTD with parts left empty.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/BinaryStream.h"

namespace torvek {

// Why the BTD in `in` ends before what it announces, in words to follow the
// file's name; "" when it holds all of it. Reads from the start and leaves
// the stream at its start; eolMode is the line-end mode of a text BTD and is
// not looked at for the other forms.
//   - no byte at all: "empty file";
//   - the binary stamp, and fewer bytes than the CC4 form's 8526;
//   - no recognised form (read as a binary BTD) and fewer than 8526 bytes;
//   - a text BTD whose lines end before line 6 + n, where n is the number on
//     its count line (line 3; 0 when the line is not there, holds no number
//     or one below 1). A text BTD without any line end is one line and is
//     read as such.
std::string btdCutShortReason(BinaryReader& in, int32_t eolMode);
// The same on a file's bytes in memory.
std::string btdCutShortReason(std::string_view bytes);

// Why a file of that form (a binary one, or none known, which is read as
// one) and length is cut short, in the words above; "" when it is not.
std::string btdBinaryCutShortReason(int32_t form, uint64_t length);

// The lines a text BTD has: the six beside its VL lines and as many VL lines
// as its count line gives (count: the number on line 3, when the file has
// that line).
int64_t btdTextLinesNeeded(std::optional<int32_t> count);
// Why a text BTD of more than one line, which ends after `lines` lines, is
// cut short, in the words above; "" when it holds all its lines.
std::string btdTextLinesReason(int64_t lines, std::optional<int32_t> count);

}  // namespace torvek
