/*
 * Reads numbers from BTD text leniently: btdNumberOfText scans a leading decimal number,
 * btdInt32OfNumber clamps and truncates it, and btdInt32OfText chains the two.
 */
#include "btd/BTDNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace torvek {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double btdNumberOfText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t start = i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // With no digits before or after the point there is no number, so "", "-", "." and "abc" all
  // give 0.
  if (digits == 0) return 0.0;
  // An exponent counts only when digits follow it: "12e" is 12.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  double value = 0.0;
  // The sign stays outside the parsed span, so from_chars sees only digits, the point and the
  // exponent.
  const auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Either far too large or far too small: tell them apart by the exponent sign.
    const std::string_view part = text.substr(start, i - start);
    const size_t e = part.find_first_of("eE");
    // For example, "1e999" becomes infinity and "1e-999" becomes 0.
    const bool tiny = e != std::string_view::npos && e + 1 < part.size() && part[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc()) {
    return 0.0;
  }
  return negative ? -value : value;
}

int32_t btdInt32OfNumber(double value) {
  if (std::isnan(value)) return 0;
  // NaN gives 0, and values beyond the range, infinities included, clamp to the Int32 limits: 3e9
  // gives 2147483647, while -7.9 truncates to -7.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);  // truncates toward zero
}

int32_t btdInt32OfText(std::string_view text) { return btdInt32OfNumber(btdNumberOfText(text)); }

std::string btdDecimalText(int32_t value) { return std::to_string(value); }

}  // namespace torvek
