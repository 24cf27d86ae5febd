#pragma once
// Map numbers as the lists hold them: decimal texts padded with zeros to a
// width chosen from the number of maps, compared by value.
//
// A number cell refers to a map only when its text begins with a number
// (after blanks): an empty text, or text such as "abc", is no reference at
// all. It never means map 0, so an arrow whose end was emptied, or a map row
// added and not yet numbered, is never taken for map 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvek {

// The digits of the map number pattern for a map list of rowCount rows:
// 1 up to 10 maps, 2 up to 100, 3 up to 1000, 4 above.
int32_t mapNumberDigits(int32_t rowCount);

// value in decimal with at least `digits` digits, leading zeros added; a
// negative value keeps its sign in front ("-07").
std::string formatWithDigits(int64_t value, int32_t digits);
// The same appended to out, for loops that reuse one string.
void appendWithDigits(std::string& out, int64_t value, int32_t digits);

// Whether text is exactly what appendWithDigits writes for value: a pass
// over every row checks a cell this way without writing the number first.
// Inline, since such a pass calls it for most cells of a long list.
bool isWrittenWithDigitsSlowly(std::string_view text, int64_t value, int32_t digits);
inline bool isWrittenWithDigits(std::string_view text, int64_t value, int32_t digits) {
  // Up to 18 digits the text is read back, with no number written.
  if (value < 0 || text.empty() || text.size() > 18) return isWrittenWithDigitsSlowly(text, value, digits);
  uint64_t read = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return false;
    read = read * 10 + digit;
  }
  if (read != static_cast<uint64_t>(value)) return false;
  // The value's digits, with zeros before them up to the width: a text
  // wider than the width holds no zero in front (but "0" itself).
  const auto size = static_cast<int64_t>(text.size());
  return size == digits || (size > digits && (text[0] != '0' || size == 1));
}

// The number of zeros in a pattern such as "00" (at least 1).
int32_t patternDigits(std::string_view pattern);

// The map a number cell refers to: the integer part of its leading number,
// saturated to Int32; nullopt when the text does not begin with a number.
std::optional<int32_t> mapReference(std::string_view text);

// The exact leading number of a text, for comparisons by value; nullopt when
// the text does not begin with a number.
std::optional<double> numberValue(std::string_view text);

// A number value as decimal text without leading zeros: whole values as
// integers ("7"), others in their shortest form ("2.5").
std::string numberToText(double value);

}  // namespace torvek
