#include "stratmap/MapNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/TextNumbers.h"

namespace torvek {

int32_t mapNumberDigits(int32_t rowCount) {
  if (rowCount <= 10) return 1;
  if (rowCount <= 100) return 2;
  if (rowCount <= 1000) return 3;
  return 4;
}

std::string formatWithDigits(int64_t value, int32_t digits) {
  std::string text;
  appendWithDigits(text, value, digits);
  return text;
}

void appendWithDigits(std::string& out, int64_t value, int32_t digits) {
  // Through unsigned so that the most negative value has a magnitude too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // The usual few digits are written from the last one back, zeros and
  // sign before them, and appended at once: a renumbering writes many.
  constexpr int32_t kRoom = 32;
  if (digits < kRoom - 1) {
    char text[kRoom];
    char* const end = text + kRoom;
    char* at = end;
    uint64_t rest = magnitude;
    do {
      *--at = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest > 0);
    while (end - at < digits) *--at = '0';
    if (value < 0) *--at = '-';
    out.append(at, static_cast<size_t>(end - at));
    return;
  }
  char number[24];
  const auto [end, ec] = std::to_chars(number, number + sizeof number, magnitude);
  const int32_t length = static_cast<int32_t>(end - number);
  const int32_t zeros = std::max(digits - length, 0);
  if (value < 0) out += '-';
  out.append(static_cast<size_t>(zeros), '0');
  out.append(number, end);
}

bool isWrittenWithDigitsSlowly(std::string_view text, int64_t value, int32_t digits) {
  return text == formatWithDigits(value, digits);
}

int32_t patternDigits(std::string_view pattern) {
  int32_t zeros = 0;
  for (char c : pattern)
    if (c == '0') ++zeros;
  return zeros > 0 ? zeros : 1;
}

std::optional<double> numberValue(std::string_view text) {
  // Most cells hold a plain whole number ("0042"): read it directly. Up to 15
  // digits it is exactly the value the general reading gives.
  if (!text.empty() && text.size() <= 16) {
    const size_t first = text.front() == '-' ? 1 : 0;
    int64_t value = 0;
    size_t i = first;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
    if (i == text.size() && i > first && i - first <= 15)
      return first ? -static_cast<double>(value) : static_cast<double>(value);
  }
  // textToNumber gives 0 both for "0" and for text without a number, so look
  // for the digit that starts a number first.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  return textToNumber(text);
}

std::optional<int32_t> mapReference(std::string_view text) {
  // Most cells hold a few plain digits: read at once, as the general
  // reading below would give them.
  if (!text.empty() && text.size() <= 9) {
    int32_t value = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit > 9) break;
      value = value * 10 + static_cast<int32_t>(digit);
    }
    if (i == text.size()) return value;
  }
  const std::optional<double> value = numberValue(text);
  if (!value) return std::nullopt;
  return numberToInt32(*value);
}

std::string numberToText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
    return std::to_string(static_cast<int64_t>(value));
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace torvek
