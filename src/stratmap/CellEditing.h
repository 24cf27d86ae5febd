#pragma once
// Editing one cell of a StratMap list in place, and the rules a cell's text
// must meet so that StratMap.txt can hold it and reads back the same:
//
// - no line break or other control character but TAB in any cell (the
//   reader refuses a file with one), and only characters Windows-1252 can
//   store;
// - a map name of at most kStratMapMaxNameBytes characters, as the reader
//   takes;
// - no comma, since the file separates values with commas; except in a map
//   name and a gadget comment line, which stand on lines of their own;
// - coordinates, widths and heights are whole numbers (or empty, like the
//   cells of a new row);
// - a map reference (arrow start and end, naval map) is a whole number or
//   empty; it becomes the map list's own number text of that map ("5" becomes
//   "05") with the map's name beside it, and a number no map has empties both;
// - a gadget comment line begins with "#" (the first one with "# Axis"); a
//   map name does not, since the file would read it as a comment.
//
// A refused text changes nothing and comes back with a message for the user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// What a cell holds, for the rules above.
enum class CellKind {
  Text,          // any text without a line break
  Line,          // a whole line of the file: a comma is fine (map name, gadget comment)
  Integer,       // a coordinate, width or height
  MapReference,  // the number of a map in the map list
};
CellKind cellKind(SmList list, int32_t column);

// Why text cannot go into the cell, or nothing when it can. row matters only
// for the first gadget comment line.
std::optional<std::string> cellTextProblem(SmList list, int32_t row, int32_t column,
                                           std::string_view text);

struct CellEditResult {
  bool accepted = false;
  std::string message;  // why the text was refused
};

// The user finished editing (row, column) with text. A text that breaks a
// rule is refused and nothing changes. Otherwise, as one undoable command:
// the text goes in; a map reference is resolved; the row's gadget name is
// written again; a changed map name reaches every list that refers to the
// map; an edited width or height loses its difference mark and a list whose
// gadget status said "no differences" / "corrected" says "differences" again.
// When that changed the document, the cell is shown bold and the document
// marked changed. A cell outside the list, or of a column that is not
// editable now, is refused.
CellEditResult editCell(StratMapDocument& doc, SmList list, int32_t row, int32_t column,
                        const std::string& text, const Settings& s = appSettings());

// The map-reference rule on one cell that already holds the typed text:
// empty leaves the name cell empty; otherwise the cell becomes GetMapNumber
// of the number and the name cell GetMapName, both empty for no such map.
void resolveMapReference(StratMapDocument& doc, SmList list, int32_t row, int32_t numberColumn,
                         int32_t nameColumn);

// After a width or height cell was written by the user: its difference mark
// goes, and a "no differences" or "corrected" status turns to "differences".
void widthHeightEdited(StratMapDocument& doc, SmList list, int32_t row, int32_t column);
// Whether the column is a width or height column of the list.
bool isWidthHeightColumn(SmList list, int32_t column);

}  // namespace torvek
