#include "core/TextNumbers.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace torvek {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The GUI toolkit switches the process to the user's locale, where the
// decimal mark may be a comma; file texts always use a point.
locale_t cLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

// The length of the decimal number text begins with: optional sign, digits
// with an optional fraction, and an exponent where digits follow its mark;
// 0 when it begins with none.
size_t numberLength(std::string_view text) {
  size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The value of a number numberLength found. strtod sees only that span, so
// it never reads "nan", "inf" or hex.
double numberOfSpan(std::string_view span) {
  const std::string text(span);
  const locale_t c = cLocale();
  return c ? strtod_l(text.c_str(), nullptr, c) : std::strtod(text.c_str(), nullptr);
}

// True when the number numberLength found has no digit but 0 after its
// decimal point once its exponent has moved that point.
bool spanIsWhole(std::string_view span) {
  // Beyond any count of digits a text can hold, so the sums below stay exact.
  constexpr int64_t kExponentBound = int64_t{1} << 50;
  size_t i = 0;
  if (span[i] == '+' || span[i] == '-') ++i;
  int64_t digits = 0;
  int64_t lastNonZero = -1;  // counted among all the digits
  for (; i < span.size() && isDigit(span[i]); ++i, ++digits)
    if (span[i] != '0') lastNonZero = digits;
  const int64_t integerDigits = digits;
  if (i < span.size() && span[i] == '.') {
    for (++i; i < span.size() && isDigit(span[i]); ++i, ++digits)
      if (span[i] != '0') lastNonZero = digits;
  }
  if (lastNonZero < 0) return true;  // zero, however written
  int64_t exponent = 0;
  if (i < span.size()) {  // the exponent mark; numberLength saw digits follow it
    ++i;
    const bool negative = span[i] == '-';
    if (span[i] == '+' || span[i] == '-') ++i;
    for (; i < span.size(); ++i) exponent = std::min(exponent * 10 + (span[i] - '0'), kExponentBound);
    if (negative) exponent = -exponent;
  }
  return lastNonZero < integerDigits + exponent;
}

}  // namespace

double textToNumber(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  const std::string_view rest = text.substr(start);
  const size_t length = numberLength(rest);
  return length == 0 ? 0.0 : numberOfSpan(rest.substr(0, length));
}

int32_t numberToInt32(double value) {
  if (std::isnan(value)) return 0;
  value = std::trunc(value);
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t textToInt32(std::string_view text) { return numberToInt32(textToNumber(text)); }

std::string_view withoutBlanksAround(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool isPlainInteger(std::string_view text) {
  const std::string_view number = withoutBlanksAround(text);
  size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  if (i == number.size()) return false;
  for (; i < number.size(); ++i)
    if (!isDigit(number[i])) return false;
  return true;
}

std::optional<double> wholeNumberValue(std::string_view text) {
  const std::string_view number = withoutBlanksAround(text);
  // The number must be all there is: "50abc" is no number here.
  if (number.empty() || numberLength(number) != number.size()) return std::nullopt;
  // The value a double rounds to may be whole where the number is not.
  if (!spanIsWhole(number)) return std::nullopt;
  return numberOfSpan(number);
}

std::optional<int32_t> wholeInt32(std::string_view text) {
  const std::optional<double> value = wholeNumberValue(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

}  // namespace torvek
