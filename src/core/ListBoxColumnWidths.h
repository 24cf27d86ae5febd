#pragma once
// Column-width texts of list boxes, such as "110,60,*,0" or "20%,2*,*":
// one entry per column from column 0, separated by commas. An entry is a
// width in pixels, a percentage of the list's width ("25%"), or a flexible
// share of what is left ("*", or "2*" for a double share). 0 hides the
// column. Columns without an entry, empty entries and entries that are not
// understood are flexible; entries beyond the column count are ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace torvek {

// Pixel widths of columnCount columns for a list `available` pixels wide.
// Flexible columns share what fixed and percentage columns leave, never
// less than 0; the rounding remainder goes to the last flexible column.
// A flexible or percentage column (of a share above 0) is never narrower
// than its entry in leastWidths (such as its heading's width), so a list
// narrower than its columns scrolls rather than squeezing them to nothing.
std::vector<int32_t> computeColumnWidths(const std::string& text, int32_t columnCount, int32_t available,
                                         const std::vector<int32_t>& leastWidths = {});

// The text with entry `column` replaced by `pixels`; missing entries before
// it are filled with "*", entries after it are kept.
std::string replaceColumnWidthEntry(const std::string& text, int32_t column, int32_t pixels);

}  // namespace torvek
