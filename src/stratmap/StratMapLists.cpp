/*
 * Answers, for each of the nine lists, its headings, column count, window control name, display
 * name, map-number columns, gadget columns and count caption. The SEMAP, SENAME, naval and Debrief
 * lists share the rectangle headings, which are reached through the default branch, while the
 * red-circle list has four headings of its own. Column counts come from the heading tables, so
 * adding a heading adds a column everywhere these counts are read.
 */
#include "stratmap/StratMapLists.h"

namespace torvek {
namespace {

const std::vector<std::string> kMapHeadings = {
    "#", "Map name", "Center X", "Center Y", "X", "Y", "Width", "Height", "Old Number", "GDG Name",
    "GDG Offset"};
// Both "#" headings are map numbers, for the arrow's start (column 0) and its end (column 2).
const std::vector<std::string> kArrowHeadings = {
    "#", "Name", "#", "Name", "X", "Y", "Width", "Height", "Sort Criteria", "GDG Name", "GDG Offset"};
const std::vector<std::string> kGadgetHeadings = {"Gadget", "X", "Y", "Width", "Height",
                                                  "Comment line"};
const std::vector<std::string> kRectHeadings = {"#",     "Map name", "X",        "Y",
                                                "Width", "Height",   "GDG Name", "GDG Offset"};
const std::vector<std::string> kCircleHeadings = {"#", "Map name", "X", "Y"};

}  // namespace

const std::vector<std::string>& columnHeadings(SmList list) {
  switch (list) {
    case SmList::SM: return kMapHeadings;
    case SmList::SA: return kArrowHeadings;
    case SmList::Gadgets: return kGadgetHeadings;
    case SmList::RedCircle: return kCircleHeadings;
    // SEMAP, SENAME, both naval lists and Debrief land here, giving eight columns.
    default: return kRectHeadings;
  }
}

// The count is the heading table's size: 11 for the map and arrow lists, 6 for gadgets, 8 for the
// rectangle lists and 4 for red circles.
int32_t columnCount(SmList list) { return static_cast<int32_t>(columnHeadings(list).size()); }

const char* listControlName(SmList list) {
  switch (list) {
    case SmList::SM: return "ListBoxSM";
    case SmList::SA: return "ListBoxSA";
    case SmList::Gadgets: return "ListBoxGadgetsStartScreen";
    case SmList::SEMAP: return "ListBoxSEMAP";
    case SmList::SENAME: return "ListBoxSENAME";
    case SmList::NavalAllied: return "ListBoxNavalAllied";
    case SmList::NavalAxis: return "ListBoxNavalAxis";
    case SmList::Debrief: return "ListBoxDebrief";
    case SmList::RedCircle: return "ListBoxRedCircle";
  }
  // Reached only by a value outside the nine enumerators.
  return "";
}

const char* listDisplayName(SmList list) {
  switch (list) {
    case SmList::SM: return "map list";
    case SmList::SA: return "arrow list";
    case SmList::Gadgets: return "start-screen gadget list";
    case SmList::SEMAP: return "SEMAP list";
    case SmList::SENAME: return "SENAME list";
    case SmList::NavalAllied: return "Allied naval list";
    case SmList::NavalAxis: return "Axis naval list";
    case SmList::Debrief: return "DebriefScreen list";
    case SmList::RedCircle: return "RedCircle-Hotspot list";
  }
  return "";
}

std::vector<int32_t> mapNumberColumns(SmList list) {
  switch (list) {
    case SmList::SM: return {MapCol::Number};
    case SmList::SA: return {ArrowCol::Start, ArrowCol::End};
    case SmList::Gadgets: return {};
    // Every rectangle list and the red-circle list keep their map number in column 0.
    default: return {RectCol::Number};
  }
}

std::optional<int32_t> gadgetNameColumn(SmList list) {
  switch (list) {
    case SmList::SM: return MapCol::GdgName;
    case SmList::SA: return ArrowCol::GdgName;
    case SmList::Gadgets:
    case SmList::RedCircle: return std::nullopt;
    default: return RectCol::GdgName;
  }
}

std::optional<int32_t> gadgetOffsetColumn(SmList list) {
  const std::optional<int32_t> name = gadgetNameColumn(list);
  if (!name) return std::nullopt;
  // The offset always sits just right of the name: map 9 gives 10, arrow 9 gives 10, rectangle 6
  // gives 7.
  return *name + 1;
}

std::optional<std::string> listCountCaption(SmList list, int32_t rowCount) {
  const char* prefix = nullptr;
  switch (list) {
    case SmList::SM: prefix = "Maps on Strategic Screen = "; break;
    case SmList::SA: prefix = "Arrows on Strategic Screen = "; break;
    case SmList::NavalAllied: prefix = "Allied naval-supported maps = "; break;
    case SmList::NavalAxis: prefix = "Axis naval-supported maps = "; break;
    default: return std::nullopt;
  }
  // For example, the map list with 12 rows gives "Maps on Strategic Screen = 12".
  return prefix + std::to_string(rowCount);
}

}  // namespace torvek
