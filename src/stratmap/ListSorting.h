#pragma once
// Putting the lists into the order StratMap.txt is written in. The file
// numbers maps by their position in section 0 and stores the per-map lists by
// position, so a save needs the map numbers to run 0, 1, 2 ... down the map
// list, every reference to carry its map's number, and row i of each per-map
// list to belong to map i.

#include <array>
#include <cstdint>
#include <vector>

#include "core/Settings.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// Pads all map numbers (ActualizeIndexFormat), then sorts ascending and
// stable: the map list by number, the arrows by start map, then end map, the
// six other lists by map number. Numbers of maps compare by value (past
// 10,000 maps they have five digits, the padding four); any other text, such
// as a number no map has, by its text. The
// start-screen gadget list keeps its order. Rows that moved get the gadget
// names of their new positions.
void SortBeforeSave(StratMapDocument& doc, const Settings& s = appSettings());

// Renumbering then SortBeforeSave, in one pass over each list, once
// renumberMapList has numbered the map list. Rows of a list from
// renumberedRows[list] on are not renumbered: rows added since, holding
// their maps' new numbers already. The same cells, tags and order as the
// two in turn; views hear of every change, though not in the same notices.
// newMaps names map rows added since that SEMAP, SENAME, Debrief and
// RedCircle have no row for yet: each gets one, with the map's number, as
// if appended before (the same cells and order), put straight into its
// place where the list is in order, so that no other row moves.
void renumberAndSort(StratMapDocument& doc, const MapRenumbering& renumbering,
                     const std::array<int32_t, kSmListCount>& renumberedRows, const Settings& s = appSettings(),
                     const std::vector<int32_t>& newMaps = {});

// True when map row i holds map number i for every row.
bool mapNumbersFollowRows(const StratMapDocument& doc);

// What a save does to the lists before writing. With autoSort: Renumbering,
// then SortBeforeSave. Without it the arrow and naval lists keep their order
// (the LSA arrow table is not sorted), but the maps are still renumbered when
// their numbers no longer follow the rows, so every reference the file holds
// points at the map it points at on screen, and the per-map lists are put
// into map order, since the file stores them by position.
void prepareForSave(StratMapDocument& doc, const Settings& s = appSettings());

}  // namespace torvek
