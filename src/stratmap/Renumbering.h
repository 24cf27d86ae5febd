#pragma once
// Numbering the maps by their rows again, after the map list was sorted,
// dragged, or had rows added or removed: the map in row i gets number i, and
// every reference to a map in the other lists follows its map to the new
// number. Gadget entry names follow the rows; with the setting
// gSMClearGDGOffsetsWhenRenumbering on, the gadget offsets and pictures,
// loaded for the old names, are dropped.
//
// No undo snapshot, change mark, sort or repaint: callers do what they need.

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// The map list's old numbers go into the tags of column 8 (-1 for a row
// without a number). A reference is matched against the old numbers by
// value, so exchanged maps come out right; a reference to no map keeps its
// text, and a cell without a number refers to no map at all, so it never
// takes the number of a new, unnumbered map row. Names stay with their rows.
void Renumbering(StratMapDocument& doc, const Settings& s = appSettings());

// The gadget part of one dependent list's pass: names by row index and, with
// the setting on, the offsets cleared. No map number changes. Nothing for
// the map, gadget and red-circle lists.
void RenumberingList(StratMapDocument& doc, SmList list, const Settings& s = appSettings());

// After rows of a list moved (a sort): each row whose gadget name is not the
// one of its position gets it, and, with the setting on, loses its offset
// and picture, which were loaded for the old name. Rows in place keep theirs.
void followGadgetNamesToRows(StratMapDocument& doc, SmList list, const Settings& s = appSettings());

}  // namespace torvek
