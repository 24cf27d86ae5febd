#pragma once
// Map lookups and the copies of a map's number text and name in the lists
// that refer to it. Map numbers are matched by value ("5" and "05" are one
// map); a cell whose text holds no number matches no map (MapNumbers.h).
//
// None of these takes an undo snapshot, marks the document changed or
// reports anything.

#include <cstdint>
#include <string>

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class ListBoxData;
class StratMapDocument;

// The name (column 1) of the first map row whose number has the value n;
// "" when none has.
std::string GetMapName(const StratMapDocument& doc, int32_t n);
// The number text (column 0, as written) of the first map row whose number
// has the value n; "" when none has.
std::string GetMapNumber(const StratMapDocument& doc, int32_t n);
// Whether the text of the cell equals the number text of a row of either
// naval list (texts, not values: "5" is not "05"). False for a row outside
// the list and for an empty cell.
bool IsNavalMap(const StratMapDocument& doc, SmList list, int32_t row, int32_t column);

// Sets an arrow row's sort key: its start cell's text then its end cell's.
void refreshArrowSortKey(ListBoxData& arrows, int32_t row);

// Carries the number text and name of map row `row` into every arrow end
// that refers to it and into the first row referring to it in each of the
// six other lists, and refreshes every arrow's sort key (column 0 text then
// column 2 text). Does nothing unless the row exists and its number is
// itself a row index of the map list.
void ActualizeMapName(StratMapDocument& doc, int32_t row);

// Re-pads map numbers with the pattern of the map count. For a row of the map
// list: that row's number, then ActualizeMapName for it. For any other value
// (callers pass -1): every row's number and "GDG Name", then the names and
// numbers of all maps carried into the other lists, in one pass over each.
void ActualizeIndexFormat(StratMapDocument& doc, int32_t row, const Settings& s = appSettings());

}  // namespace torvek
