#pragma once
// Editing, selection, wheel and row-painting helpers shared by every list box
// of every window. They work on the list's data object (nullptr is allowed
// and makes each one do nothing) and keep no state.
//
// Which rows a command acts on: in the "selected-rows case" (multiple
// selection and at least two rows selected) every selected row; otherwise the
// current row (ListIndex). One selected row in a multiple-selection list is
// therefore the current row.
//
// Clipboard text of list rows (RowsText.h): a row is its cells' texts from
// column 0 to the last column joined by TAB; a copy of several rows ends
// every row with CR, a copy of the current row has no CR. Paste splits rows
// at CR, LF or CR LF (one line end at the very end adds no row; an empty
// text is one empty row) and cells at TAB; field c goes to column c - 1.

#include <cstdint>

#include "core/ListBoxCellSurface.h"
#include "core/ListBoxData.h"

namespace torvek {

// True when the helpers act on all selected rows rather than the current row.
bool isSelectedRowsCase(const ListBoxData* lb);

// Puts the rows on the clipboard. With includeHeading (the application's
// gSelectAllIncludesHeader) a copy of several rows from a list that shows its
// heading row starts with the headings in the same form.
void gmEditCopyListBoxAction(ListBoxData* lb, bool includeHeading = false);

// Writes the clipboard text into the list. protectLeft / protectRight columns
// at either edge keep their cells; markBold makes every pasted cell bold;
// replace removes the rest of the first run of selected rows that the pasted
// rows did not need.
void gmEditPasteListBoxAction(ListBoxData* lb, int32_t protectLeft, int32_t protectRight,
                              bool markBold, bool replace);

// Removes the selected rows, or the current row.
void gmEditClearListBoxAction(ListBoxData* lb);

// Inserts below each selected row (or the current row) a copy of its texts
// and value tags; the copies are not selected and not bold.
void gmDuplicateSelectedListBoxAction(ListBoxData* lb);

// Selects (on True, after switching the list to multiple selection for good)
// or deselects every row.
void gmSelectAllListboxEntries(ListBoxData* lb, bool on);
void gmSelectAllAction(ListBoxData* lb);
void gmDeselectAllAction(ListBoxData* lb);

// Moves the current row one row per wheel event (delta > 0 down, < 0 up),
// wrapping at both ends; always True, so the list does not scroll itself.
bool gmMouseWheelListBoxAction(ListBoxData* lb, int32_t delta);

// Names of the pictures the row painter draws.
inline constexpr const char* kPictureSelectedRowBar = "imageSelectedRowBar";
inline constexpr const char* kPictureAnchorMark = "blackanchorformenu";

// Colours of the row painter, from the application settings gListSepColor1
// (every second row) and gSMListDiffColor (difference mark), as 0xRRGGBB.
struct StripedRowColors {
  uint32_t listSepColor1;
  uint32_t smListDiffColor;
};

// Paints a cell's background: the bar picture under a selected row, the
// stripe colour on unselected even rows, then the difference mark (inset one
// pixel) and the anchor mark (at the top right, kept free of the cell's
// text) when asked. True when it painted the background, so the list paints
// none of its own.
bool gmPaintStripedRowBackground(const ListBoxData* lb, CellSurface* g, int32_t row,
                                 bool difference, bool anchor, const StripedRowColors& colors);

}  // namespace torvek
