#pragma once
// Text to number the way the program's file readers need it: the leading
// number of a text is read and the rest ignored ("12abc" reads 12, "abc"
// reads 0), and every conversion of such a number to a 32-bit integer
// saturates instead of overflowing, so a hostile file can give a large
// number but never undefined behaviour. What the user types as a whole
// number is judged apart (wholeInt32): one beyond the range is no Int32.

#include <cstdint>
#include <optional>
#include <string_view>

namespace torvek {

// The leading decimal number of text after blanks and TABs: optional sign,
// digits, optional fraction and exponent; the decimal mark is a point
// whatever the process locale. No number gives 0. Too large a number gives
// +/-infinity, which numberToInt32 saturates.
double textToNumber(std::string_view text);

// Truncates towards zero and saturates at the Int32 limits; NaN gives 0.
int32_t numberToInt32(double value);

// textToNumber then numberToInt32.
int32_t textToInt32(std::string_view text);

// text without the blanks and TABs before and after it.
std::string_view withoutBlanksAround(std::string_view text);

// True when text, apart from leading and trailing blanks and TABs, is exactly
// one plain decimal integer (optional sign, at least one digit).
bool isPlainInteger(std::string_view text);

// The value of text when it is one decimal number and nothing else, apart
// from leading and trailing blanks and TABs (a number as textToNumber reads
// it: optional sign, digits with an optional fraction, optional exponent),
// and that number is whole: "50", "+50", "50.0", "5e1", "0e-400". Whether it
// is whole is judged on its digits, with the exponent applied, not on the
// rounded value: "5.0000000000000000001" and "1e-400" are not whole. Nothing
// for any other text: "ten", "1.5", "", "50abc". A whole number too large
// for any integer keeps its value.
std::optional<double> wholeNumberValue(std::string_view text);

// The value of a whole number (wholeNumberValue) that an Int32 holds;
// nothing for any other text, and nothing for a whole number beyond the
// Int32 range, which is never bent to its nearest limit.
std::optional<int32_t> wholeInt32(std::string_view text);

}  // namespace torvek
