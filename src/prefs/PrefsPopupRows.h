#pragma once
// The rows of the preferences window's popup menus and the settings they
// stand for. The popups hold fixed rows; code converts between a row and a
// setting and never reads a row's text.

#include <array>
#include <cstdint>
#include <optional>

namespace torvek {

// --- Font sizes: "8pt" ... "24pt" -------------------------------------------

inline constexpr int kFontSizeRowCount = 9;
inline constexpr std::array<const char*, kFontSizeRowCount> kFontSizeRowTexts = {
    "8pt", "9pt", "10pt", "11pt", "12pt", "14pt", "16pt", "18pt", "24pt"};

// The row that shows size: -1 (no row) for a size that no row shows (below
// 8, 13, 15, 17, 19 to 23, above 24); nothing for a size of 0 or below,
// which leaves the popup on the row it has.
std::optional<int> fontSizeRow(int32_t size);
// The size a row stands for: rows 0-4 give row + 8, rows 5-7 2 x row + 4,
// row 8 and beyond row + 16 (8, 9, 10, 11, 12, 14, 16, 18, 24).
int32_t fontSizeOfRow(int row);

// A size picked for the right-hand area of the BTD window also sizes its VL
// list, two points smaller.
int32_t btdVLFontSizeForRight(int32_t rightSize);

// --- Vertical grid lines: "None" ... "Double thin solid" --------------------

inline constexpr int kGridStyleRowCount = 5;
inline constexpr std::array<const char*, kGridStyleRowCount> kGridStyleRowTexts = {
    "None", "Thin dotted", "Thin solid", "Thick solid", "Double thin solid"};

// Style 1..5 shows row style - 1; any other stored style shows no row (-1).
int gridStyleRow(int32_t style);
// The style a row stands for: row + 1.
int32_t gridStyleOfRow(int row);

}  // namespace torvek
