#pragma once
// Rows of list cells as one text: the cells of a row joined by TAB (byte 9),
// each row ended by CR (byte 13). Rows move between lists, windows and other
// programs in this form through the clipboard, and the windows' undo stores
// keep a whole list in it.
//
// Reading splits rows at CR, LF or CR LF, so text from any system reads the
// same; a line end at the very end adds no row, and the empty text holds no
// rows. Cells are not escaped: a cell holding a TAB or a line end does not
// come back as it was (list cells never hold line ends).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvek {

class ListBoxData;

using RowCells = std::vector<std::string>;

// The cells joined by TAB, without a line end.
std::string rowToText(const RowCells& cells);
// Every row followed by CR.
std::string rowsToText(const std::vector<RowCells>& rows);

// The row texts of text (see above for line ends).
std::vector<std::string> splitTextRows(std::string_view text);
// A row text's cells, split at TAB (one cell for a text without TAB).
RowCells splitRowCells(std::string_view rowText);
// The inverse of rowsToText: textToRows(rowsToText(rows)) == rows for rows
// whose cells hold no TAB, CR or LF and that have at least one cell.
std::vector<RowCells> textToRows(std::string_view text);

// A list row's cells from column 0 to the last, joined by TAB.
std::string listRowText(const ListBoxData& lb, int32_t row);
// Every row of the list, each followed by CR.
std::string listRowsText(const ListBoxData& lb);

}  // namespace torvek
