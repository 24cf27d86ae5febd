#pragma once
// Which rows of the seven gadget lists an archive's entries belong to. The
// games number their gadgets differently but name them alike, so entries are
// matched by name: the prefix of the name chooses the list (tested in the
// order DESTRATMAP, SEMAP, SENAME, SESHIP, STRAARROW, STRAMAPAREA, as the
// settings name them), and the row whose GDG-name cell holds the entry's
// name takes it. Only an entry that no row names falls back to its number:
// "STRAMAPAREA07" then goes to row 7, provided the rest of the name is a
// number and no entry of the same archive took that row by its name.
//
// Every row of the SEMAP list shares one gadget, and so does every row of
// each naval list: an entry named like those rows fills all of them, each
// naval list on its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// One entry as the matching sees it: its name as the cells hold it (UTF-8)
// and its table offset.
struct GdgEntryName {
  std::string name;
  int32_t tableOffset = 0;
};

struct GdgRowMatch {
  SmList list;
  int32_t row;
  int32_t entry;  // index into the entries given

  friend bool operator==(const GdgRowMatch&, const GdgRowMatch&) = default;
};

// The row each entry fills; where several entries reach one row, only the
// last one in index order is listed (it is the one that stays).
std::vector<GdgRowMatch> matchGdgEntries(const StratMapDocument& doc, const std::vector<GdgEntryName>& entries,
                                         const Settings& s = appSettings());

// Writes the matches: the entry's name into the GDG-name cell and its
// offset text into the GDG-offset cell. Every other row of the seven lists
// loses its offset text, since it named a place in another archive. Every
// gadget image and nothing else goes from the GDG-offset cells' tags; the
// caller decodes the new ones.
void applyGdgMatches(StratMapDocument& doc, const std::vector<GdgEntryName>& entries,
                     const std::vector<GdgRowMatch>& matches);

}  // namespace torvek
