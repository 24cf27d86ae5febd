#pragma once
// Keeping the lists consistent when maps come and go. Every list but the
// start-screen gadget list refers to maps by number; the four lists SEMAP,
// SENAME, Debrief and RedCircle hold one row per map, written to the file by
// position. Adding or removing a map row therefore touches every list.
//
// Both cascades work in one pass over each list for any number of maps,
// renumbering (and sorting) in the same pass, so deleting or adding many
// maps costs about as much as one.
// They take no undo snapshot and set no change mark (callers run them inside
// an UndoableCommand).

#include <vector>

#include "core/Settings.h"

namespace torvek {

class StratMapDocument;

// After rows were inserted into the map list at newRows (indexes as they are
// now; their number cells empty): numbers every map by its row again, with
// every reference following its map, and gives each new map one row in
// SEMAP, SENAME, Debrief and RedCircle. With sort, every list is then put in
// map order (SortBeforeSave); without it the new rows stand at the ends of
// those lists, which is map order when the new maps are the last ones. Last,
// every list's gadget names follow their rows.
void addMapsCascade(StratMapDocument& doc, const std::vector<int32_t>& newRows, bool sort,
                    const Settings& s = appSettings());

// Removes the map rows at rows (any order) with everything that refers to
// them: the arrows that start at one of those maps go, and the arrows that
// end at one lose their end map (the cell is emptied, so no renumbering can
// point it at another map); every row of the six other per-map and naval
// lists that refers to one of them goes. A number that a remaining map row
// also holds still names that map, and its references stay. Then the maps
// are numbered again and every list's gadget names follow their rows.
void deleteMapsCascade(StratMapDocument& doc, std::vector<int32_t> rows,
                       const Settings& s = appSettings());

}  // namespace torvek
