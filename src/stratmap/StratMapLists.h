#pragma once
// The nine lists of a StratMap document, their columns and headings.
//
// The map list is the master: its column 0 (the map number) is the key by
// which every other list but the start-screen gadget list refers to a map.
// Every cell holds text; numbers are decimal texts compared by value, so
// "7", "07" and "007" name one map.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvek {

// In the order of the undo slots and of every "all nine lists" loop.
enum class SmList : int32_t {
  SM = 0,       // maps
  SA,           // connection arrows
  Gadgets,      // the 15 start-screen gadgets
  SEMAP,        // scenario-editor map rectangles (one row per map)
  SENAME,       // scenario-editor name rectangles (one row per map)
  NavalAllied,  // maps with Allied naval support
  NavalAxis,    // maps with Axis naval support
  Debrief,      // debrief-screen rectangles (one row per map)
  RedCircle,    // red-circle positions (one row per map)
};

inline constexpr int32_t kSmListCount = 9;
inline constexpr std::array<SmList, kSmListCount> kAllSmLists = {
    SmList::SM,          SmList::SA,        SmList::Gadgets, SmList::SEMAP,    SmList::SENAME,
    SmList::NavalAllied, SmList::NavalAxis, SmList::Debrief, SmList::RedCircle};

inline constexpr int32_t smIndex(SmList list) { return static_cast<int32_t>(list); }

// The lists whose rows name a map by number: the six of rectangles (and
// red circles) by map, and with the arrows all seven, in the order the
// renumbering visits them.
inline constexpr std::array<SmList, 6> kMapRectLists = {SmList::SEMAP,     SmList::SENAME,  SmList::NavalAllied,
                                                        SmList::NavalAxis, SmList::Debrief, SmList::RedCircle};
inline constexpr std::array<SmList, 7> kMapReferringLists = {
    SmList::SA,        SmList::SEMAP,   SmList::SENAME,   SmList::NavalAllied,
    SmList::NavalAxis, SmList::Debrief, SmList::RedCircle};

// Map list columns.
namespace MapCol {
inline constexpr int32_t Number = 0, Name = 1, CenterX = 2, CenterY = 3, X = 4, Y = 5, Width = 6,
                         Height = 7, OldNumber = 8, GdgName = 9, GdgOffset = 10;
}
// Arrow list columns.
namespace ArrowCol {
inline constexpr int32_t Start = 0, StartName = 1, End = 2, EndName = 3, X = 4, Y = 5, Width = 6,
                         Height = 7, SortKey = 8, GdgName = 9, GdgOffset = 10;
}
// Start-screen gadget list columns.
namespace GadgetCol {
inline constexpr int32_t Label = 0, X = 1, Y = 2, Width = 3, Height = 4, Comment = 5;
}
// SEMAP, SENAME, both naval lists and Debrief share these columns; the
// red-circle list has the first four.
namespace RectCol {
inline constexpr int32_t Number = 0, Name = 1, X = 2, Y = 3, Width = 4, Height = 5, GdgName = 6,
                         GdgOffset = 7;
}

inline constexpr int32_t kGadgetRowCount = 15;

int32_t columnCount(SmList list);
// The column headings, one per column.
const std::vector<std::string>& columnHeadings(SmList list);
// The control name of the list in the window ("ListBoxSM").
const char* listControlName(SmList list);
// How messages name the list ("SEMAP list").
const char* listDisplayName(SmList list);

// The columns of a list that hold map numbers (arrow: start and end).
std::vector<int32_t> mapNumberColumns(SmList list);
// The "GDG Name" and "GDG Offset" columns; nullopt for the gadget and
// red-circle lists, which have none.
std::optional<int32_t> gadgetNameColumn(SmList list);
std::optional<int32_t> gadgetOffsetColumn(SmList list);

// The caption above the map, arrow and naval lists for a row count
// ("Maps on Strategic Screen = 12"); nullopt for the other lists.
std::optional<std::string> listCountCaption(SmList list, int32_t rowCount);

}  // namespace torvek
