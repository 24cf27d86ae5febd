#pragma once
// The most-recently-used lists: ten paths each, newest first, with a count
// of the paths added since the list was last emptied. The settings hold six
// of them (installations, StratMap files, CCImages and ScrnGadg archives,
// TGA and other backdrop pictures); the menus that show them read the lists
// and counts and rely on the invariants below.
//
// Invariants after every routine here:
// - used slots are packed from slot 0 (an empty slot is followed only by
//   empty slots);
// - no two used slots hold the same path (exact text equality);
// - the count is 0 exactly when the list is empty and never smaller than the
//   number of used slots. It is not capped at ten: twelve different paths
//   give 12 while the list keeps the ten newest.

#include <array>
#include <cstdint>
#include <string>

namespace torvek {

inline constexpr int kRecentSlots = 10;
using RecentList = std::array<std::string, kRecentSlots>;

// The six kinds, in the order the settings and the preferences file keep them.
enum class RecentKind { Installations, Stratmaps, CCImages, ScrnGadg, Targas, Pictures };
inline constexpr int kRecentKindCount = 6;

// Puts path in slot 0. A path already in the list moves to the front and the
// count stays; a new one pushes the others back (slot 9's path drops out) and
// raises the count. An empty path would break the packing, so it is ignored.
// path is taken by value: a caller may pass one of the list's own slots.
void addToRecentList(RecentList& list, int32_t& count, std::string path);

// Empties every slot and sets the count to 0.
void emptyRecentList(RecentList& list, int32_t& count);

// Number of used slots (the packed prefix).
int usedRecentSlots(const RecentList& list);

}  // namespace torvek
