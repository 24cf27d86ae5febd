#include "gadgets/GadgetColumns.h"

#include <algorithm>

#include "core/ListBoxData.h"
#include "core/TextNumbers.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

ColumnLookup columnLookup(std::optional<SmList> focus, bool gadgetRects) {
  if (!focus) return {};
  using S = XYListStyle;
  namespace M = MapCol;
  namespace A = ArrowCol;
  namespace G = GadgetCol;
  namespace R = RectCol;
  switch (*focus) {
    case SmList::SM:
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
      return {R::X, R::Y, -1, -1, R::X, R::Y, -1, -1, R::Number, R::Name, -1, -1, S::Points};
  }
  return {};
}

namespace {

// Position plus size added as numbers, so "10.5" and "20.5" reach 31 as the
// sum 31.0 does, then truncated and saturated like every cell number.
int32_t maximumExtent(const ListBoxData& list, int32_t posColumn, int32_t sizeColumn) {
  if (posColumn < 0) return 0;
  int32_t result = 0;
  for (int32_t row = 0; row < list.ListCount(); ++row) {
    double v = textToNumber(list.CellRef(row, posColumn));
    if (sizeColumn >= 0) v += textToNumber(list.CellRef(row, sizeColumn));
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

std::optional<std::string> gadgetColumnWidths(SmList list, bool show) {
  switch (list) {
    case SmList::SM:
      return show ? "40,*,*,*,*,*,*,*,0,100,80" : "40,*,*,*,*,*,*,*,0,0,0";
    case SmList::SA:
      return show ? "40,*,40,*,*,*,*,*,0,100,80" : "40,*,40,*,*,*,*,*,0,0,0";
    case SmList::SEMAP:
    case SmList::SENAME:
    case SmList::NavalAllied:
    case SmList::NavalAxis:
    case SmList::Debrief:
      return show ? "40,*,*,*,*,*,100,80" : "40,*,*,*,*,*,0,0";
    case SmList::Gadgets:
    case SmList::RedCircle:
      return std::nullopt;
  }
  return std::nullopt;
}

void ActionShowGDGNamesAndOffsets(StratMapDocument& doc, bool show) {
  for (SmList list : kAllSmLists) {
    if (const auto widths = gadgetColumnWidths(list, show)) doc.list(list).setColumnWidths(*widths);
  }
}

}  // namespace torvek
