#pragma once
// Numbering the maps by their rows again, after the map list was sorted,
// dragged, or had rows added or removed: the map in row i gets number i, and
// every reference to a map in the other lists follows its map to the new
// number. Gadget entry names follow the rows; with the setting
// gSMClearGDGOffsetsWhenRenumbering on, the gadget offsets and pictures,
// loaded for the old names, are dropped.
//
// No undo snapshot, change mark, sort or repaint: callers do what they need.

#include <optional>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "stratmap/MapRowsByNumber.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class ListBoxData;
class StratMapDocument;

// Where Renumbering put the maps: the row that now holds each old number's
// new number, and the digits the new numbers are written with.
struct MapRenumbering {
  MapRowsByNumber newRow;
  int32_t digits;
};

// The map list's old numbers go into the tags of column 8 (-1 for a row
// without a number). A reference is matched against the old numbers by
// value, so exchanged maps come out right; a reference to no map keeps its
// text, and a cell without a number refers to no map at all, so it never
// takes the number of a new, unnumbered map row. Names stay with their rows.
void Renumbering(StratMapDocument& doc, const Settings& s = appSettings());

// Renumbering in steps, for the cascades that do more in the same pass over
// each list: first the map list (numbers, gadget names, old-number tags and,
// with the setting, offsets), then the number cells of the other lists,
// which take the new numbers of the maps they named. A cell that names no
// renumbered map keeps its text.
MapRenumbering renumberMapList(StratMapDocument& doc, const Settings& s = appSettings());

// Where a number cell points once the maps are renumbered, for a pass that
// writes the cell itself: the new number of the map it named (renumbered
// true; the cell still needs it written), else where its text points.
struct RenumberedReference {
  std::optional<int32_t> map;
  bool renumbered = false;
};
RenumberedReference renumberedReference(std::string_view cell, const MapRenumbering& maps);
// The same for a reference already read (nullopt: the cell names no map).
RenumberedReference renumberedReference(std::optional<int32_t> ref, const MapRenumbering& maps);
// Map number k, with the new numbers' digits, into a cell. scratch is any
// string, reused.
void writeMapNumber(ListBoxData& list, int32_t row, int32_t column, int32_t k, const MapRenumbering& maps,
                    std::string& scratch);

// The gadget part of one dependent list's pass: names by row index and, with
// the setting on, the offsets cleared. No map number changes. Nothing for
// the map, gadget and red-circle lists.
void RenumberingList(StratMapDocument& doc, SmList list, const Settings& s = appSettings());
// One row's part of it: row `row` takes the gadget name of position
// `position` (where it will stand once the rows above it that are going
// have gone). nameColumn is the list's gadget name column.
void nameGadgetEntry(ListBoxData& list, SmList which, int32_t nameColumn, int32_t row, int32_t position,
                     std::string& scratch, const Settings& s = appSettings());

// After rows of a list moved (a sort): each row whose gadget name is not the
// one of its position gets it, and, with the setting on, loses its offset
// and picture, which were loaded for the old name. Rows in place keep theirs.
void followGadgetNamesToRows(StratMapDocument& doc, SmList list, const Settings& s = appSettings());

}  // namespace torvek
