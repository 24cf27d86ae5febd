// The rows text of the clipboard and the undo stores: any text reads as rows
// whose cells hold no line end and that, written again, read back the same;
// rows whose cells hold no TAB or line end come back exactly.

#include "core/RowsText.h"
#include "support/FuzzSupport.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::bytesOf(data, size);
  std::vector<RowCells> rows;
  {
    fuzz::AllocationMeter meter;
    rows = textToRows(text);
    // Every line-end byte can make a row: a text and a vector holding one
    // more text, some 120 bytes with the vectors' spare room.
    meter.check(size, {256, 64 * 1024});
  }
  for (const RowCells& row : rows) {
    FUZZ_CHECK(!row.empty(), "a row without a cell");
    for (const std::string& cell : row) {
      FUZZ_CHECK(cell.find_first_of("\t\r\n") == std::string::npos, "a cell holds a TAB or line end");
    }
  }
  FUZZ_CHECK(textToRows(rowsToText(rows)) == rows, "rows written again read back otherwise");

  // Rows made from the input: byte 1 ends a cell, byte 2 a row; TABs and
  // line ends are left out, since the form cannot hold them in a cell.
  std::vector<RowCells> made(1, RowCells(1));
  for (char c : text) {
    if (c == '\x01') {
      made.back().emplace_back();
    } else if (c == '\x02') {
      made.emplace_back(1);
    } else if (c != '\t' && c != '\r' && c != '\n') {
      made.back().back() += c;
    }
  }
  FUZZ_CHECK(textToRows(rowsToText(made)) == made, "rows come back otherwise from their text");
  return 0;
}
