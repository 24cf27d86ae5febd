/*
 * Turns rows of cells into TAB- and CR-separated text and back: reading first cuts the text into
 * row texts, then each row into cells, and the list versions read cells straight from a
 * ListBoxData.
 */
#include "core/RowsText.h"

#include "core/ListBoxData.h"
#include "core/TextLines.h"

namespace torvek {

std::string rowToText(const RowCells& cells) {
  std::string text;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (c) text += '\t';
    text += cells[c];
  }
  return text;
}

std::string rowsToText(const std::vector<RowCells>& rows) {
  std::string text;
  for (const RowCells& row : rows) {
    text += rowToText(row);
    text += '\r';
  }
  return text;
}

std::vector<std::string> splitTextRows(std::string_view text) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    rows.emplace_back(text.substr(start, i - start));
    // CR followed by LF is one line end: "a\r\nb" gives the rows "a" and "b", while "a\n\nb" gives
    // "a", an empty row, then "b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last line end is a row of its own; when the text ends with a line end, start
  // has reached the size and no row is added.
  if (start < text.size()) rows.emplace_back(text.substr(start));
  return rows;
}

RowCells splitRowCells(std::string_view rowText) {
  RowCells cells;
  for (std::string_view field : splitFields(rowText, '\t')) cells.emplace_back(field);
  return cells;
}

std::vector<RowCells> textToRows(std::string_view text) {
  std::vector<RowCells> rows;
  for (const std::string& row : splitTextRows(text)) rows.push_back(splitRowCells(row));
  return rows;
}

std::string listRowText(const ListBoxData& lb, int32_t row) {
  std::string text;
  // The columns come from ColumnCount, so every row of the list gives the same number of cells.
  for (int32_t c = 0; c < lb.ColumnCount(); ++c) {
    if (c) text += '\t';
    text += lb.CellRef(row, c);
  }
  return text;
}

std::string listRowsText(const ListBoxData& lb) {
  std::string text;
  for (int32_t r = 0; r < lb.ListCount(); ++r) {
    text += listRowText(lb, r);
    text += '\r';
  }
  return text;
}

}  // namespace torvek
