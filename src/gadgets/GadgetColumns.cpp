/*
 * Maps each StratMap list to the columns holding its position, size and gadget fields, and puts
 * that map to two uses. columnLookup feeds GetMaximumWidth and GetMaximumHeight, whose extents
 * fittedBackdropArea fits the backdrop area to. gdgColumns tells which lists have gadget-name and
 * gadget-offset columns. gadgetColumnWidths shows or hides those columns by rewriting a
 * column-width text, and ActionShowGDGNamesAndOffsets applies it to every list of a document.
 * columnWidthsToStore keeps the remembered widths of those columns while they are hidden.
 */
#include "gadgets/GadgetColumns.h"

#include <algorithm>

#include "core/ListBoxColumnWidths.h"
#include "core/ListBoxData.h"
#include "core/TextNumbers.h"
#include "stratmap/ListLook.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

ColumnLookup columnLookup(std::optional<SmList> focus, bool gadgetRects) {
  // With no list in focus the lookup is the default one.
  if (!focus) return {};
  using S = XYListStyle;
  namespace M = MapCol;
  namespace A = ArrowCol;
  namespace G = GadgetCol;
  namespace R = RectCol;
  switch (*focus) {
    case SmList::SM:
      // With gadget rectangles, map rows are measured and drawn as rectangles from their X and Y
      // columns; otherwise they are points at their centre columns.
      if (gadgetRects) {
        return {M::X, M::Y, M::Width, M::Height, M::X, M::Y, M::GdgName, M::GdgOffset, M::Number, M::Name, -1, -1,
                S::Rectangles};
      }
      return {M::CenterX, M::CenterY, M::Width, M::Height, M::X, M::Y, M::GdgName, M::GdgOffset, M::Number, M::Name,
              -1, -1, S::Points};
    case SmList::SA:
      return {A::X, A::Y, A::Width, A::Height, A::X, A::Y, A::GdgName, A::GdgOffset,
              A::Start, A::StartName, A::End, A::EndName, S::Rectangles};
    case SmList::Gadgets:
      return {G::X, G::Y, G::Width, G::Height, G::X, G::Y, -1, -1, -1, G::Label, -1, -1, S::Rectangles};
    case SmList::SEMAP:
    case SmList::SENAME:
    case SmList::NavalAllied:
    case SmList::NavalAxis:
    case SmList::Debrief:
      return {R::X, R::Y, R::Width, R::Height, R::X, R::Y, R::GdgName, R::GdgOffset, R::Number, R::Name, -1, -1,
              S::Rectangles};
    case SmList::RedCircle:
      // Red circles have no size columns (-1), so their extent is their position alone and they
      // are drawn as points.
      return {R::X, R::Y, -1, -1, R::X, R::Y, -1, -1, R::Number, R::Name, -1, -1, S::Points};
  }
  // Reached only by a value outside the listed cases.
  return {};
}

namespace {

// Position plus size added as numbers, so "10.5" and "20.5" reach 31 as the
// sum 31.0 does, then truncated and saturated like every cell number.
int32_t maximumExtent(const ListBoxData& list, int32_t posColumn, int32_t sizeColumn) {
  // A list without a position column reaches no extent.
  if (posColumn < 0) return 0;
  int32_t result = 0;
  for (int32_t row = 0; row < list.ListCount(); ++row) {
    double v = textToNumber(list.CellRef(row, posColumn));
    if (sizeColumn >= 0) v += textToNumber(list.CellRef(row, sizeColumn));
    // A size column of -1 adds nothing, so the extent is the position alone. The largest truncated
    // sum over all rows wins, starting from 0, so an empty list gives 0.
    result = std::max(result, numberToInt32(v));
  }
  return result;
}

}  // namespace

int32_t GetMaximumWidth(const ListBoxData& list, const ColumnLookup& columns) {
  return maximumExtent(list, columns.x, columns.w);
}

int32_t GetMaximumHeight(const ListBoxData& list, const ColumnLookup& columns) {
  return maximumExtent(list, columns.y, columns.h);
}

BackdropArea fittedBackdropArea(BackdropArea current, SmList list, int32_t maxWidth, int32_t maxHeight,
                                bool hasBackdropPicture) {
  // The strategic map may be larger than a screen: its lists never shrink
  // the area.
  const bool mayShrink = list != SmList::SM && list != SmList::SA && !hasBackdropPicture;
  // The area grows to the extent: area 800 with extent 900 gives 900. When it may shrink, an area
  // of 1000 with extent 700 goes to the plain size, or to 700 if the plain size is smaller.
  auto fit = [mayShrink](int32_t area, int32_t extent, int32_t plain) {
    if (area < extent) return extent;
    // Back to the plain size, but never below the rows' own extent: rows
    // outside the area could not be scrolled to.
    if (mayShrink && area > plain) return std::max(plain, extent);
    return area;
  };
  return {fit(current.width, maxWidth, kDefaultBackdropArea.width),
          fit(current.height, maxHeight, kDefaultBackdropArea.height)};
}

// Only Gadgets and RedCircle lack the gadget-name and gadget-offset pair.
std::optional<GdgColumnPair> gdgColumns(SmList list) {
  switch (list) {
    case SmList::SM:
      return GdgColumnPair{MapCol::GdgName, MapCol::GdgOffset};
    case SmList::SA:
      return GdgColumnPair{ArrowCol::GdgName, ArrowCol::GdgOffset};
    case SmList::SEMAP:
    case SmList::SENAME:
    case SmList::NavalAllied:
    case SmList::NavalAxis:
    case SmList::Debrief:
      return GdgColumnPair{RectCol::GdgName, RectCol::GdgOffset};
    case SmList::Gadgets:
    case SmList::RedCircle:
      return std::nullopt;
  }
  return std::nullopt;
}

namespace {

constexpr int32_t kDefaultGdgNameWidth = 100;
constexpr int32_t kDefaultGdgOffsetWidth = 80;

// The pixel width a width text gives a column; 0 for a hidden, flexible,
// percentage or missing entry.
int32_t fixedWidth(const std::string& text, int32_t column) {
  // Widths for just enough entries to reach column, from which that one is taken.
  return computeColumnWidths(text, column + 1, 0)[column];
}

}  // namespace

std::optional<std::string> gadgetColumnWidths(SmList list, bool show, const std::string& current,
                                              const std::string& stored) {
  const auto columns = gdgColumns(list);
  // Lists without gadget columns get nothing, and their width text is left as it is.
  if (!columns) return std::nullopt;
  int32_t name = 0, offset = 0;
  // Showing gives each column its stored fixed width, or 100 and 80 when none is stored; hiding
  // gives both 0.
  if (show) {
    name = fixedWidth(stored, columns->name);
    offset = fixedWidth(stored, columns->offset);
    if (name <= 0) name = kDefaultGdgNameWidth;
    if (offset <= 0) offset = kDefaultGdgOffsetWidth;
  }
  // Only the name and offset entries of the current text change; every other column keeps its
  // width.
  return replaceColumnWidthEntry(replaceColumnWidthEntry(current, columns->name, name), columns->offset, offset);
}

void ActionShowGDGNamesAndOffsets(StratMapDocument& doc, bool show, const Settings& s) {
  for (SmList list : kAllSmLists) {
    ListBoxData& data = doc.list(list);
    // Lists for which gadgetColumnWidths gives nothing are left untouched.
    if (const auto widths = gadgetColumnWidths(list, show, data.ColumnWidths(), columnWidthSetting(list, s)))
      data.setColumnWidths(*widths);
  }
}

std::string columnWidthsToStore(SmList list, bool gdgShown, const std::string& current, const std::string& stored) {
  const auto columns = gdgColumns(list);
  // While the columns are shown, their current widths are the ones to store.
  if (gdgShown || !columns) return current;
  // While hidden, their current widths are 0. The stored widths are kept for those two entries, so
  // showing them again restores the widths the user had.
  const std::vector<int32_t> kept = computeColumnWidths(stored, columns->offset + 1, 0);
  std::string out = replaceColumnWidthEntry(current, columns->name, kept[columns->name]);
  return replaceColumnWidthEntry(out, columns->offset, kept[columns->offset]);
}

}  // namespace torvek
