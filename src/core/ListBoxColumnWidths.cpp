#include "core/ListBoxColumnWidths.h"

#include <algorithm>
#include <cmath>

#include "core/TextLines.h"
#include "core/TextNumbers.h"

namespace torvek {
namespace {

// Widths beyond this are taken as typing errors, not layouts.
constexpr double kMaxPixels = 100000.0;

struct Entry {
  enum Kind { Pixels, Percent, Flexible } kind = Flexible;
  double value = 1.0;  // pixels, percent or share
};

// An empty text has no entries at all (not one empty entry).
std::vector<std::string> splitEntries(const std::string& text) {
  if (text.empty()) return {};
  const std::vector<std::string_view> parts = splitFields(text, ',');
  return {parts.begin(), parts.end()};
}

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// A plain non-negative decimal number, the whole text.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  if (!digit) return false;
  out = textToNumber(s);
  return std::isfinite(out);
}

Entry parseEntry(const std::string& raw) {
  const std::string s = trimmed(raw);
  Entry e;
  if (s.empty() || s == "*") return e;
  double v = 0;
  if (s.back() == '*') {
    if (parseNumber(s.substr(0, s.size() - 1), v)) e.value = std::min(v, kMaxPixels);
    return e;
  }
  if (s.back() == '%') {
    if (parseNumber(s.substr(0, s.size() - 1), v)) {
      e.kind = Entry::Percent;
      e.value = std::min(v, 100.0);
    }
    return e;
  }
  if (parseNumber(s, v)) {
    e.kind = Entry::Pixels;
    e.value = std::min(v, kMaxPixels);
  }
  return e;
}

}  // namespace

std::vector<int32_t> computeColumnWidths(const std::string& text, int32_t columnCount, int32_t available,
                                         const std::vector<int32_t>& leastWidths) {
  if (columnCount <= 0) return {};
  available = std::max<int32_t>(available, 0);
  const std::vector<std::string> parts = splitEntries(text);
  std::vector<Entry> entries(columnCount);
  for (int32_t c = 0; c < columnCount && c < static_cast<int32_t>(parts.size()); ++c)
    entries[c] = parseEntry(parts[c]);
  // Only columns that follow the list's width have a least width; a fixed
  // width (0 hides its column) and a share of nothing stay as written.
  auto least = [&](int32_t c) {
    if (entries[c].kind == Entry::Pixels || entries[c].value <= 0) return 0;
    return c < static_cast<int32_t>(leastWidths.size()) ? std::max(leastWidths[c], 0) : 0;
  };

  std::vector<int32_t> widths(columnCount, 0);
  double used = 0;
  for (int32_t c = 0; c < columnCount; ++c) {
    const Entry& e = entries[c];
    if (e.kind == Entry::Pixels) widths[c] = static_cast<int32_t>(e.value);
    else if (e.kind == Entry::Percent) widths[c] = std::max(static_cast<int32_t>(available * e.value / 100.0), least(c));
    if (e.kind != Entry::Flexible) used += widths[c];
  }
  // Flexible columns share what is left.
  double left = std::max(0.0, available - used);
  double shares = 0;
  int64_t leastSum = 0;
  for (int32_t c = 0; c < columnCount; ++c) {
    if (entries[c].kind != Entry::Flexible) continue;
    shares += entries[c].value;
    leastSum += least(c);
  }
  const bool room = leastSum <= left;
  std::vector<bool> atLeast(columnCount, false);
  if (room) {
    // Room for every least width: a share below its least width takes that
    // width and leaves the rest to the others, and the columns fill the list.
    for (bool again = true; again && shares > 0;) {
      again = false;
      for (int32_t c = 0; c < columnCount; ++c) {
        if (entries[c].kind != Entry::Flexible || atLeast[c]) continue;
        if (std::floor(left * entries[c].value / shares) >= least(c)) continue;
        atLeast[c] = true;
        widths[c] = least(c);
        left = std::max(0.0, left - widths[c]);
        shares -= entries[c].value;
        again = true;
      }
    }
  }
  if (shares > 0) {
    int32_t given = 0, lastFlexible = -1;
    for (int32_t c = 0; c < columnCount; ++c) {
      if (entries[c].kind != Entry::Flexible || atLeast[c]) continue;
      widths[c] = static_cast<int32_t>(std::floor(left * entries[c].value / shares));
      given += widths[c];
      if (entries[c].value > 0) lastFlexible = c;
    }
    if (lastFlexible >= 0) widths[lastFlexible] += std::max<int32_t>(0, static_cast<int32_t>(left) - given);
  }
  // No room: no column gives up its share to another, each keeps at least
  // its least width, and the list grows wider than its place.
  if (!room)
    for (int32_t c = 0; c < columnCount; ++c)
      if (entries[c].kind == Entry::Flexible) widths[c] = std::max(widths[c], least(c));
  return widths;
}

std::string replaceColumnWidthEntry(const std::string& text, int32_t column, int32_t pixels) {
  if (column < 0 || column >= 4096) return text;  // no list has that many columns
  std::vector<std::string> parts = splitEntries(text);
  if (static_cast<int32_t>(parts.size()) <= column) parts.resize(column + 1, "*");
  parts[column] = std::to_string(std::max<int32_t>(pixels, 0));
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ',';
    out += parts[i];
  }
  return out;
}

}  // namespace torvek
