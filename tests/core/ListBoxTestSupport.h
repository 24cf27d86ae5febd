/*
 * Builds list-box data from compact row strings and turns it back into text that tests can compare
 * with string literals. makeList splits each row on '|' into cells and marks the given rows
 * selected. dump and boldMap read a list back row by row and cell by cell. RecordingSurface stands
 * in for a drawing surface: it logs each fill, picture and space reservation as one text line,
 * with fixed sizes, so painter output can be compared as text.
 */
#pragma once
// Compact list builders and dumps for the list-box tests: a row is written
// as its cells joined by "|", and a dump marks selected rows with " *".

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ListBoxActions.h"
#include "core/ListBoxCellSurface.h"
#include "core/ListBoxData.h"
#include "core/TextLines.h"

namespace torvek::test {

// Selection type is set before any row exists, and the selected set is applied only after every
// row is added, so its numbers are final row indexes.
inline std::unique_ptr<ListBoxData> makeList(int32_t columns, const std::vector<std::string>& rows,
                                             const std::set<int32_t>& selected = {},
                                             bool multiple = true) {
  auto lb = std::make_unique<ListBoxData>(columns);
  lb->setSelectionType(multiple ? ListBoxData::SelectionType::Multiple
                                : ListBoxData::SelectionType::Single);
  for (const std::string& row : rows) {
    const int32_t r = lb->AddRow();
    // A row string "a|b" gives the cells "a" and "b", written to columns 0 and 1.
    const std::vector<std::string_view> cells = splitFields(row, '|');
    for (size_t c = 0; c < cells.size(); ++c)
      lb->setCell(r, static_cast<int32_t>(c), std::string(cells[c]));
  }
  for (int32_t r : selected) lb->setSelected(r, true);
  return lb;
}

inline std::vector<std::string> dump(const ListBoxData& lb) {
  std::vector<std::string> out;
  for (int32_t r = 0; r < lb.ListCount(); ++r) {
    std::string row;
    for (int32_t c = 0; c < lb.ColumnCount(); ++c) {
      // The separator goes before every cell but the first, so a row with cells "a" and "b" that
      // is selected dumps as "a|b *".
      if (c) row += '|';
      row += lb.Cell(r, c);
    }
    if (lb.Selected(r)) row += " *";
    out.push_back(row);
  }
  return out;
}

// One character per cell, "B" bold or "." not, rows joined by " ".
inline std::string boldMap(const ListBoxData& lb) {
  // For two rows of three columns where only cell (0,1) is bold, the map reads ".B. ...".
  std::string out;
  for (int32_t r = 0; r < lb.ListCount(); ++r) {
    if (r) out += ' ';
    for (int32_t c = 0; c < lb.ColumnCount(); ++c) out += lb.CellBold(r, c) ? 'B' : '.';
  }
  return out;
}

// A cell surface that records what the row painters draw, one line a call.
class RecordingSurface : public CellSurface {
 public:
  std::vector<std::string> calls;
  int32_t width() const override { return 50; }
  int32_t height() const override { return 18; }
  void setForeColor(uint32_t rgb) override { color_ = rgb; }
  // The line holds the position, the size and the last colour set as six hex digits. color_ starts
  // at 0, so a fill before any setForeColor prints 000000.
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
    char buf[64];
    std::snprintf(buf, sizeof buf, "fill %d,%d %dx%d %06X", x, y, w, h, color_);
    calls.push_back(buf);
  }
  void drawPicture(const std::string& picture, int32_t x, int32_t y) override {
    calls.push_back("picture " + picture + " " + std::to_string(x) + "," + std::to_string(y));
  }
  int32_t pictureWidth(const std::string& picture) const override {
    // The anchor mark is 12 wide and any other picture 1800 wide, so tests can tell which picture
    // a painter measured.
    return picture == kPictureAnchorMark ? 12 : 1800;
  }
  int32_t pictureHeight(const std::string&) const override { return 12; }
  // Text styling and drawing are not recorded; only fills, pictures and reservations appear in
  // calls.
  void setBold(bool) override {}
  void setItalic(bool) override {}
  int32_t textHeight(const std::string&, int32_t) const override { return 14; }
  void drawString(const std::string&, int32_t, int32_t) override {}
  void reserveRight(int32_t width) override { calls.push_back("reserve " + std::to_string(width)); }

 private:
  uint32_t color_ = 0;
};

}  // namespace torvek::test
