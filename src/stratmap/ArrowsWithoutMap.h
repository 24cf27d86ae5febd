#pragma once
// Arrows that lost a map. Deleting a map empties the end-map number of every
// arrow that ends at it and keeps the end map's name, so that a map added
// later links the arrow again. Such an arrow cannot be written: the file has
// no way to say "no map" (an empty number would read back as map 0). A save
// offers to remove them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Settings.h"

namespace torvek {

class StratMapDocument;

// The rows of the arrow list whose start-map or end-map number cell is empty.
std::vector<int32_t> arrowsWithoutMap(const StratMapDocument& doc);

// Removes those arrows; the arrows after them get the gadget names of their
// new rows. No undo snapshot or change mark: the caller's command does that.
void removeArrowsWithoutMap(StratMapDocument& doc, const Settings& s = appSettings());

// "<count> arrows have no start or end map (their map was deleted). Remove
// these arrows and save?"
std::string arrowsWithoutMapQuestion(int32_t count);

}  // namespace torvek
