/*
 * Compares each row's width and height cells with the size of the gadget image held in the tag of
 * its GDG-offset cell, and either rewrites the cells that differ or marks them. gadgetSizeColumns
 * supplies the three columns that both rules take. cellDiffers is the single comparison used by
 * both rules. fitCell writes the texts, while setMark and fitCell write the tags.
 */
#include "gadgets/GadgetSizeCheck.h"

#include <string>

#include "core/ListBoxData.h"
#include "core/TextNumbers.h"
#include "gadgets/GadgetImage.h"

namespace torvek {
namespace {

bool cellDiffers(const ListBoxData& list, int32_t row, int32_t column, int32_t imageSize) {
  return textToNumber(list.CellRef(row, column)) != static_cast<double>(imageSize);
}

void setMark(ListBoxData& list, int32_t row, int32_t column, bool on) {
  const std::any& tag = list.CellTag(row, column);
  // Skips the write when the tag already holds the same bool. A tag of any other kind is replaced
  // by the mark.
  if (const bool* held = std::any_cast<bool>(&tag); held && *held == on) return;
  list.setCellTag(row, column, on);
}

// Fits one cell; True when it changed.
bool fitCell(ListBoxData& list, int32_t row, int32_t column, int32_t imageSize) {
  if (!cellDiffers(list, row, column, imageSize)) return false;
  list.setCell(row, column, std::to_string(imageSize));
  list.setCellBold(row, column, true);
  // The cell now agrees with its image, so its difference mark is cleared too.
  list.setCellTag(row, column, false);
  return true;
}

}  // namespace

std::optional<GadgetSizeColumns> gadgetSizeColumns(SmList list) {
  switch (list) {
    case SmList::SM: return GadgetSizeColumns{MapCol::Width, MapCol::Height, MapCol::GdgOffset};
    case SmList::SA: return GadgetSizeColumns{ArrowCol::Width, ArrowCol::Height, ArrowCol::GdgOffset};
    case SmList::SEMAP:
    case SmList::SENAME:
    case SmList::NavalAllied:
    case SmList::NavalAxis:
    case SmList::Debrief: return GadgetSizeColumns{RectCol::Width, RectCol::Height, RectCol::GdgOffset};
    case SmList::Gadgets:
    // These two lists have no size or offset columns, so they fall through to nullopt.
    case SmList::RedCircle: break;
  }
  return std::nullopt;
}

bool IsAdjustableListBoxToGDG(std::optional<SmList> list) { return list && gadgetSizeColumns(*list).has_value(); }

GdgFitOutcome AdjustWidthHeightToGDG(ListBoxData& list, const GadgetSizeColumns& c, bool onlySelected) {
  GdgFitOutcome out;
  const int32_t count = list.ListCount();
  for (int32_t row = 0; row < count; ++row) {
    if (onlySelected && !list.Selected(row)) continue;
    // Rows whose offset tag holds no image are skipped and not counted in compared.
    const GadgetImagePtr image = gadgetImagePtrOf(list.CellTag(row, c.offset));
    if (!image) continue;
    ++out.compared;
    // Each row adds 0, 1 or 2. For example, a width of 40 against a 42-pixel image with an
    // agreeing height adds 1.
    out.cellsChanged += fitCell(list, row, c.width, image->width()) ? 1 : 0;
    out.cellsChanged += fitCell(list, row, c.height, image->height()) ? 1 : 0;
  }
  return out;
}

GdgCheckOutcome CheckDifferencesWidthHeightToGDG(ListBoxData& list, const GadgetSizeColumns& c, bool mark) {
  GdgCheckOutcome out;
  const int32_t count = list.ListCount();
  for (int32_t row = 0; row < count; ++row) {
    const GadgetImage* image = gadgetImageOf(list.CellTag(row, c.offset));
    if (!image) continue;
    ++out.compared;
    // Without mark, the height is read only when the width agrees. The loop ends at the first
    // differing row, so compared counts the rows up to and including that row.
    const bool widthDiffers = cellDiffers(list, row, c.width, image->width());
    if (!mark) {
      if (widthDiffers || cellDiffers(list, row, c.height, image->height())) {
        out.differs = true;
        break;
      }
      continue;
    }
    // With mark, both comparisons are made first, so both cells get a mark even when the width
    // already differs.
    const bool heightDiffers = cellDiffers(list, row, c.height, image->height());
    setMark(list, row, c.width, widthDiffers);
    setMark(list, row, c.height, heightDiffers);
    out.differs = out.differs || widthDiffers || heightDiffers;
  }
  return out;
}

}  // namespace torvek
