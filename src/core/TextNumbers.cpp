#include "core/TextNumbers.h"

#include <locale.h>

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

}  // namespace

double textToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      end = j;
    }
  }
  // strtod sees only the validated span, so it never reads "nan", "inf" or hex.
  const std::string span(text.substr(start, end - start));
  const locale_t c = cLocale();
  return c ? strtod_l(span.c_str(), nullptr, c) : std::strtod(span.c_str(), nullptr);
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

bool isPlainInteger(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  if (b < e && (text[b] == '+' || text[b] == '-')) ++b;
  if (b == e) return false;
  for (size_t i = b; i < e; ++i)
    if (!isDigit(text[i])) return false;
  return true;
}

std::optional<double> wholeNumberValue(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  const std::string_view number = text.substr(b, e - b);
  // The number textToNumber reads must be all there is: it reads the
  // leading number of any text.
  size_t i = 0, digits = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  while (i < number.size() && isDigit(number[i])) ++i, ++digits;
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && isDigit(number[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    const size_t exponentStart = i;
    while (i < number.size() && isDigit(number[i])) ++i;
    if (i == exponentStart) return std::nullopt;
  }
  if (i != number.size()) return std::nullopt;
  const double value = textToNumber(number);
  if (std::trunc(value) != value) return std::nullopt;
  return value;
}

std::optional<int32_t> wholeInt32(std::string_view text) {
  const std::optional<double> value = wholeNumberValue(text);
  if (!value) return std::nullopt;
  return numberToInt32(*value);
}

}  // namespace torvek
