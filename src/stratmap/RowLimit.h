#pragma once
// The most rows a list may hold. The map, arrow and naval lists each have a
// count line in StratMap.txt, and the reader refuses a count above
// kStratMapMaxRows (StratMapReader.h); the other lists hold one row per map
// or a fixed number. The commands that add rows keep to it, so that the file
// a save writes always opens again.

#include <cstdint>
#include <optional>
#include <string>

#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// Why list cannot take `added` more rows (a command that also removes some
// passes the difference), to follow "Nothing was added: " or the like;
// nothing when it can.
// "a StratMap.txt holds at most 20000 rows in a list": the limit as every
// message about it words it.
std::string rowLimitSentence();

std::optional<std::string> rowLimitProblem(const StratMapDocument& doc, SmList list, int64_t added);

}  // namespace torvek
