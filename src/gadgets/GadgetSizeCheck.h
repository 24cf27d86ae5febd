#pragma once
// Fitting the width and height cells of the gadget lists to the rows'
// gadget images, and checking them against those images.
//
// A cell's value is its text read as a number, so "42", "42.0" and " 42"
// all equal an image 42 pixels wide. Rows without a gadget image take no
// part. A check with mark leaves True or False as the tag of every width and
// height cell it compared (the difference mark the lists paint); rows
// without an image keep their marks. Neither rule takes an undo snapshot or
// sets a list's status: the commands around them do.

#include <cstdint>
#include <optional>

#include "stratmap/StratMapLists.h"

namespace torvek {

class ListBoxData;

// The width, height and GDG-offset columns of a gadget list; nullopt for the
// start-screen gadget and red-circle lists.
struct GadgetSizeColumns {
  int32_t width;
  int32_t height;
  int32_t offset;
};
std::optional<GadgetSizeColumns> gadgetSizeColumns(SmList list);

// True for the seven lists with gadget columns; False for the others and for
// no list.
bool IsAdjustableListBoxToGDG(std::optional<SmList> list);

struct GdgFitOutcome {
  int32_t compared = 0;      // rows (in scope) that have a gadget image
  int32_t cellsChanged = 0;  // cells given the image's size
  friend bool operator==(const GdgFitOutcome&, const GdgFitOutcome&) = default;
};

// AdjustWidthHeightToGDG: every row, or only the selected rows, with a
// gadget image: a width or height cell whose value differs from the image
// gets the image's size as a plain decimal number, bold, and its difference
// mark False. Cells that already agree are not touched.
GdgFitOutcome AdjustWidthHeightToGDG(ListBoxData& list, const GadgetSizeColumns& columns, bool onlySelected);

struct GdgCheckOutcome {
  int32_t compared = 0;  // rows with a gadget image that were compared
  bool differs = false;  // a compared cell differs
  friend bool operator==(const GdgCheckOutcome&, const GdgCheckOutcome&) = default;
};

// CheckDifferencesWidthHeightToGDG: without mark the check stops at the first
// difference and changes nothing; with mark it compares every row and sets
// the mark of every compared cell. The selection and the cell texts stay.
GdgCheckOutcome CheckDifferencesWidthHeightToGDG(ListBoxData& list, const GadgetSizeColumns& columns, bool mark);

}  // namespace torvek
