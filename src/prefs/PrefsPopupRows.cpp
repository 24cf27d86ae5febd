/*
 * Converts between popup rows and stored settings with arithmetic that mirrors the fixed row
 * texts, so a row's text is never parsed.
 */
#include "prefs/PrefsPopupRows.h"

#include <limits>

#include "core/Settings.h"

namespace torvek {

std::optional<int> fontSizeRow(int32_t size) {
  if (size <= 0) return std::nullopt;
  if (size < 8 || size > 24) return -1;
  if (size <= 12) return static_cast<int>(size - 8);
  // Even sizes 14, 16 and 18 give rows 5, 6 and 7 (for 14: 14 / 2 - 2 = 5); odd sizes give no row.
  if (size <= 18) return size % 2 == 0 ? static_cast<int>(size / 2 - 2) : -1;
  if (size == 24) return kFontSizeRowCount - 1;
  return -1;
}

int32_t fontSizeOfRow(int row) {
  if (row <= 4) return row + 8;
  if (row <= 7) return 2 * row + 4;
  // Row 8 gives 24, the last row.
  return row + 16;
}

int32_t btdVLFontSizeForRight(int32_t rightSize) {
  // Sizes come from the rows; the guard only keeps the subtraction defined.
  return rightSize > std::numeric_limits<int32_t>::min() + 2 ? rightSize - 2 : rightSize;
}

int gridStyleRow(int32_t style) {
  return style >= kGridLinesNone && style <= kGridLinesDoubleThinSolid ? static_cast<int>(style - 1) : -1;
}

int32_t gridStyleOfRow(int row) { return row + 1; }

}  // namespace torvek
