/*
 * Implements the list-box helpers over ListBoxData, the clipboard and the UI seam. Copy turns rows
 * into text with listRowText, and paste splits the clipboard text into rows and cells and writes
 * them through fillRow and pasteRows. Clear, duplicate, select-all and the wheel act on every
 * selected row or on the current row, as isSelectedRowsCase decides. Loops over rows and cells
 * call ui().yieldTurn() on each step.
 */
#include "core/ListBoxActions.h"

#include <string>
#include <vector>

#include "core/Clipboard.h"
#include "core/RowsText.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

// Headings go through the same rowToText as data rows, so the heading line has the same TAB-joined
// form as the copied rows.
std::string headingText(const ListBoxData& lb) {
  RowCells headings;
  for (int32_t c = 0; c < lb.ColumnCount(); ++c) headings.push_back(lb.Heading(c));
  return rowToText(headings);
}

// Field c of the row text (counted from 1) goes to column c - 1; cells the
// text does not reach are emptied.
void fillRow(ListBoxData& lb, int32_t row, const std::string& text, int32_t protectLeft,
             int32_t protectRight, bool markBold) {
  const RowCells fields = splitRowCells(text);
  const int32_t columns = lb.ColumnCount();
  for (int32_t c = 1; c <= columns; ++c) {
    // With 5 columns, protectLeft 1 and protectRight 1, only c = 2..4 pass, so columns 1 to 3 are
    // written and columns 0 and 4 keep their cells.
    if (protectLeft < c && c <= columns - protectRight) {
      const size_t at = static_cast<size_t>(c - 1);
      // Fields beyond the last column are ignored.
      lb.setCell(row, c - 1, at < fields.size() ? fields[at] : std::string());
      if (markBold) lb.setCellBold(row, c - 1, true);
    }
    ui().yieldTurn();
  }
}

void pasteRows(ListBoxData& lb, const std::vector<std::string>& rows, int32_t protectLeft,
               int32_t protectRight, bool markBold, bool replace) {
  const size_t n = rows.size();
  size_t used = 0;
  int32_t r = lb.ListIndex();  // the first selected row
  if (r >= 0) {
    // Overwrites only the unbroken run of selected rows that starts at the first selected row; the
    // first unselected row ends the run.
    while (r < lb.ListCount() && lb.Selected(r) && used < n) {
      fillRow(lb, r, rows[used++], protectLeft, protectRight, markBold);
      lb.setSelected(r, true);
      ++r;
      ui().yieldTurn();
    }
    // With rows 2 to 5 selected, pasting two rows fills rows 2 and 3; with replace, rows 4 and 5
    // are then removed, each removal moving the next row up to r. When rows remain to paste, or
    // replace is off, the else branch runs instead.
    if (used == n && replace) {
      while (r < lb.ListCount() && lb.Selected(r)) {
        lb.RemoveRow(r);
        ui().yieldTurn();
      }
    } else {
      for (; used < n; ++used, ++r) {
        // Each remaining pasted row is inserted at r; the loop's ++r places the next one below it.
        // Pasting six rows onto rows 2 to 5 therefore adds rows 6 and 7.
        r = lb.InsertRow(r);
        fillRow(lb, r, rows[used], protectLeft, protectRight, markBold);
        lb.setSelected(r, true);
        ui().yieldTurn();
      }
    }
    return;
  }
  // With no selected row, every pasted row is appended at the end and selected.
  for (const std::string& text : rows) {
    const int32_t added = lb.AddRow();
    fillRow(lb, added, text, protectLeft, protectRight, markBold);
    lb.setSelected(added, true);
    ui().yieldTurn();
  }
}

}  // namespace

bool isSelectedRowsCase(const ListBoxData* lb) {
  return lb && lb->selectionType() == ListBoxData::SelectionType::Multiple && lb->SelCount() >= 2;
}

void gmEditCopyListBoxAction(ListBoxData* lb, bool includeHeading) {
  if (!lb || lb->ListCount() == 0) return;
  if (isSelectedRowsCase(lb)) {
    std::string text;
    // The heading line ends with CR like every copied row.
    if (includeHeading && lb->HasHeading()) text = headingText(*lb) + '\r';
    for (int32_t r = 0; r < lb->ListCount(); ++r) {
      if (lb->Selected(r)) {
        text += listRowText(*lb, r);
        text += '\r';
      }
      ui().yieldTurn();
    }
    clipboard().setText(text);
    return;
  }
  const int32_t current = lb->ListIndex();
  // A single current row is copied without a trailing CR.
  if (current >= 0 && current < lb->ListCount()) clipboard().setText(listRowText(*lb, current));
}

void gmEditPasteListBoxAction(ListBoxData* lb, int32_t protectLeft, int32_t protectRight,
                              bool markBold, bool replace) {
  if (!lb || !clipboard().hasText()) return;
  std::vector<std::string> rows = splitTextRows(clipboard().text());
  // An empty clipboard text is one empty row, as a text without line end is
  // one row.
  if (rows.empty()) rows.emplace_back();
  ListBoxData::SelectionBatch batch(lb);
  const int32_t current = lb->ListIndex();
  // Selected rows, an empty list or no current row use pasteRows; with no current row it appends.
  if (isSelectedRowsCase(lb) || lb->ListCount() == 0 || current < 0) {
    pasteRows(*lb, rows, protectLeft, protectRight, markBold, replace);
  } else if (rows.size() <= 1) {
    // The current row takes one row of text; its line end, if any, stays out.
    fillRow(*lb, current, rows.empty() ? std::string() : rows.front(), protectLeft, protectRight,
            markBold);
  } else {
    // Several rows pasted onto the current row go in as rows from there on,
    // instead of line ends landing inside a cell.
    pasteRows(*lb, rows, protectLeft, protectRight, markBold, replace);
  }
}

void gmEditClearListBoxAction(ListBoxData* lb) {
  if (!lb || lb->ListCount() == 0) return;
  ListBoxData::SelectionBatch batch(lb);
  if (isSelectedRowsCase(lb)) {
    // Walking from the last row down keeps the indexes still to visit valid as rows are removed.
    for (int32_t r = lb->ListCount() - 1; r >= 0; --r) {
      if (r < lb->ListCount() && lb->Selected(r)) lb->RemoveRow(r);
      ui().yieldTurn();
    }
    return;
  }
  const int32_t current = lb->ListIndex();
  if (current >= 0 && current < lb->ListCount()) lb->RemoveRow(current);
}

void gmDuplicateSelectedListBoxAction(ListBoxData* lb) {
  if (!lb) return;
  auto duplicate = [lb](int32_t row, int32_t columns) {
    const int32_t copy = lb->InsertRow(row + 1);
    for (int32_t c = 0; c < columns; ++c) {
      lb->setCell(copy, c, lb->CellRef(row, c));
      lb->setCellTag(copy, c, lb->CellTag(row, c));
      ui().yieldTurn();
    }
  };
  if (isSelectedRowsCase(lb)) {
    std::vector<int32_t> selected;
    // Collected bottom-up, so inserting a copy below one row never shifts a row still waiting to
    // be copied.
    for (int32_t r = lb->ListCount() - 1; r >= 0; --r)
      if (lb->Selected(r)) selected.push_back(r);
    const int32_t columns = lb->ColumnCount();
    for (int32_t row : selected) {
      duplicate(row, columns);
      ui().yieldTurn();
    }
    return;
  }
  const int32_t current = lb->ListIndex();
  if (current >= 0 && current < lb->ListCount()) duplicate(current, lb->ColumnCount());
}

void gmSelectAllListboxEntries(ListBoxData* lb, bool on) {
  if (!lb) return;
  ListBoxData::SelectionBatch batch(lb);
  // Switched first, so that selecting more than one row can take effect.
  if (on) lb->setSelectionType(ListBoxData::SelectionType::Multiple);
  for (int32_t r = 0; r < lb->ListCount(); ++r) {
    lb->setSelected(r, on);
    ui().yieldTurn();
  }
}

void gmSelectAllAction(ListBoxData* lb) {
  if (lb && lb->ListCount() > 0) gmSelectAllListboxEntries(lb, true);
}

void gmDeselectAllAction(ListBoxData* lb) {
  if (lb && lb->ListCount() > 0) gmSelectAllListboxEntries(lb, false);
}

bool gmMouseWheelListBoxAction(ListBoxData* lb, int32_t delta) {
  if (!lb || lb->ListCount() == 0) return true;
  const int32_t n = lb->ListCount();
  if (n == 1) {
    lb->setListIndex(0);
    return true;
  }
  const int32_t c = lb->ListIndex();
  // Wrapping example with n = 4: c = 3 going down gives 0, and c = 0 going up gives 3. With no
  // current row (c = -1), down gives 0 and up gives 3. A delta of 0 changes nothing.
  if (delta > 0) lb->setListIndex(c < n - 1 ? c + 1 : 0);
  else if (delta < 0) lb->setListIndex(c > 0 ? c - 1 : n - 1);
  return true;
}

bool gmPaintStripedRowBackground(const ListBoxData* lb, CellSurface* g, int32_t row,
                                 bool difference, bool anchor, const StripedRowColors& colors) {
  if (!lb || !g || row < 0 || row >= lb->ListCount()) return false;
  const int32_t w = g->width();
  const int32_t h = g->height();
  bool painted;
  if (lb->Selected(row)) {
    g->drawPicture(kPictureSelectedRowBar, 0, 0);
    painted = true;
  } else if (row % 2 == 0) {
    g->setForeColor(colors.listSepColor1);
    g->fillRect(0, 0, w, h);
    painted = true;
  } else {
    // An unselected odd row counts as painted only when the difference mark is drawn; otherwise
    // false lets the list paint its own background.
    painted = difference;
  }
  if (difference) {
    g->setForeColor(colors.smListDiffColor);
    g->fillRect(1, 1, w - 2, h - 2);
  }
  if (anchor) {
    const int32_t anchorWidth = g->pictureWidth(kPictureAnchorMark);
    g->drawPicture(kPictureAnchorMark, w - anchorWidth, 0);
    g->reserveRight(anchorWidth);  // a long name must not cover the mark
  }
  return painted;
}

}  // namespace torvek
