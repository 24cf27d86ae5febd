#pragma once
// The names under which ScrnGadg.gdg keeps the picture of a list row: a
// prefix word from the settings followed by a number written with the
// pattern gSyntaxGDGStraFormat ("00"). A negative index gives an error text
// in place of the name, which then stands in the cell like a name.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

// Map areas, by map number.
std::string GetGDGNameStraMapArea(int32_t index, const Settings& s = appSettings());
// Arrows, by row; from 100 on the plain decimal digits follow the prefix.
std::string GetGDGNameStraArrow(int32_t index, const Settings& s = appSettings());
std::string GetGDGNameSENAME(int32_t index, const Settings& s = appSettings());
std::string GetGDGNameDebriefStra(int32_t index, const Settings& s = appSettings());
// Every row of these lists carries the bare prefix.
std::string GetGDGNameSEMAP(int32_t index, const Settings& s = appSettings());
std::string GetGDGNameSESHIP(int32_t index, const Settings& s = appSettings());

// The name of row `index` of a list (the map number for the map list); ""
// for the gadget and red-circle lists, which have no gadget names.
std::string gadgetEntryName(SmList list, int32_t index, const Settings& s = appSettings());
// The same written into out, reusing its storage, for loops over many rows.
void gadgetEntryNameInto(std::string& out, SmList list, int32_t index, const Settings& s = appSettings());
// Whether text is that name, found without writing it: most rows of a pass
// over a list hold theirs already.
bool isGadgetEntryName(std::string_view text, SmList list, int32_t index, const Settings& s = appSettings());

}  // namespace torvek
