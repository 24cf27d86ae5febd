#pragma once
// Numbers held as text in BTD files and in the BTD window's cells. A text is
// read the way the game's own tools read it: the number at its start, an
// empty text or one that does not begin with a number giving 0. Conversion
// to a whole number saturates, so a hostile "99999999999" can never wrap
// round into a small or negative count.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvek {

// The number at the start of text: blanks and TABs before it are skipped,
// then an optional sign, digits, an optional fraction and exponent. 0 when
// there is no number. Independent of the locale.
double btdNumberOfText(std::string_view text);

// Truncates toward zero and saturates at the 32-bit bounds; NaN gives 0.
int32_t btdInt32OfNumber(double value);

// btdInt32OfNumber(btdNumberOfText(text)).
int32_t btdInt32OfText(std::string_view text);

// Decimal text, "-" before a negative number.
std::string btdDecimalText(int32_t value);

}  // namespace torvek
