/*
 * Holds the built-in texts a document starts from: the comment block for each section slot and a
 * 15-entry table of start-screen gadget rows, each with a label, a comment line and two sets of
 * four numbers. Both tables are function-local statics, built on first use and then shared by
 * every call, so documents only copy from them. DefaultComments writes the section blocks and the
 * gadget comment lines. DefaultGDGEntriesTLD and DefaultGDGEntriesWaR write the gadget comments
 * and one of the two number sets. defaultGadgetRowTLD fills a single row, for a reader that only
 * completes what its file lacked. Each gadget writer leaves the list alone when it has too few
 * rows.
 */
#include "stratmap/StratMapDefaults.h"

#include <initializer_list>

#include "core/ListBoxData.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Each line gets its own CR LF, the last one included: {"a", "b"} gives "a\r\nb\r\n", and an empty
// list gives "".
std::string blockOf(std::initializer_list<const char*> lines) {
  std::string block;
  for (const char* line : lines) {
    block += line;
    block += "\r\n";
  }
  return block;
}

// The fields of each entry are, in order: label, comment, the CC:TLD/LSA numbers, then the CC:WaR
// numbers. Row 0, for instance, takes {3, 18, 45, 30} for TLD and {102, 21, 59, 56} for WaR. Row
// order is the gadget list's row order, since setGadgetRow indexes this array by row.
const std::array<GadgetDefaults, 15>& gadgetTable() {
  static const std::array<GadgetDefaults, 15> gadgets = {{
      {"Axis STRBGICONS*", "# Axis BG icon STRBGICONS*", {3, 18, 45, 30}, {102, 21, 59, 56}},
      {"Axis STRGEAIRSTRIKE", "# Axis air support marker STRGEAIRSTRIKE", {33, 48, 15, 15},
       {103, 23, 18, 12}},
      {"Axis STRGEARTILLERY", "# Axis artillery support marker STRGEARTILLERY", {18, 48, 15, 15},
       {123, 23, 17, 12}},
      {"Axis STRGENAVALSTRIKE",
       "# Axis naval support marker STRAMNAVALSTRIKE (same graphic for both sides)", {3, 48, 15, 15},
       {142, 23, 18, 12}},
      {"Axis STRGEAIRSUPPLY", "# Axis air re-supply marker STRGEAIRSUPPLY", {3, 1, 17, 17},
       {112, 12, 33, 8}},
      {"Axis STRGEBGMARKER", "# Axis BG 'strength' marker STRGEBGMARKER", {33, 3, 15, 15},
       {102, 12, 9, 8}},
      {"Map STRGERMANMARKER", "# Map Control Marker STRGERMANMARKER", {52, 1, 19, 19},
       {76, 10, 19, 19}},
      {"Resolution STRCROSSEDRIFLES", "# Resolution marker STRCROSSEDRIFLES", {49, 21, 25, 23},
       {74, 32, 25, 23}},
      {"Supply STRSUPPLYDEPOT", "# Supply depot marker STRSUPPLYDEPOT", {49, 45, 25, 22},
       {72, 57, 29, 26}},
      {"Allied STRBGICONS*", "# Allied BG icon STRBGICONS*", {75, 18, 45, 30}, {12, 21, 59, 56}},
      {"Allied STRAMAIRSTRIKE", "# Allied air support marker STRAMAIRSTRIKE", {75, 48, 15, 15},
       {13, 23, 18, 12}},
      {"Allied STRAMARTILLERY", "# Allied artillery support marker STRAMARTILLERY", {90, 48, 15, 15},
       {33, 23, 17, 12}},
      {"Allied STRAMNAVALSTRIKE", "# Allied naval support marker STRAMNAVALSTRIKE",
       {105, 48, 15, 15}, {52, 23, 18, 12}},
      {"Allied STRAMAIRSUPPLY", "# Allied air re-supply marker STRAMAIRSUPPLY", {103, 1, 17, 17},
       {28, 12, 33, 8}},
      {"Allied STRAMBGMARKER", "# Allied BG 'strength' marker STRAMBGMARKER", {75, 3, 15, 15},
       {62, 12, 9, 8}},
  }};
  return gadgets;
}

// row indexes the table directly, so callers keep it below 15. comment and values work
// independently of each other. The four numbers go to the four columns starting at GadgetCol::X:
// row 1 with war false writes "33", "48", "15", "15".
void setGadgetRow(ListBoxData& gadgets, int32_t row, bool war, bool comment, bool values) {
  const GadgetDefaults& g = gadgetTable()[row];
  if (comment) gadgets.setCell(row, GadgetCol::Comment, g.comment);
  if (!values) return;
  const std::array<int32_t, 4>& numbers = war ? g.war : g.tld;
  for (int32_t i = 0; i < 4; ++i) gadgets.setCell(row, GadgetCol::X + i, std::to_string(numbers[i]));
}

void setGadgetRows(StratMapDocument& doc, bool war) {
  ListBoxData& gadgets = doc.list(SmList::Gadgets);
  // A list shorter than kGadgetRowCount is left entirely untouched, comments included, rather than
  // filled in part.
  if (gadgets.ListCount() < kGadgetRowCount) return;
  for (int32_t r = 0; r < kGadgetRowCount; ++r) setGadgetRow(gadgets, r, war, true, true);
}

// The blocks as the program has always written them.
std::string makeDefaultCommentBlock(int32_t slot) {
  // Each slot is built fresh on every call. Only defaultCommentBlocks calls this, once per slot.
  switch (slot) {
    case 0:
      return blockOf({"# Strategic Map structure and layout information. Consolidated into one file "
                      "for consistency.",
                      "#", "# Number of maps (max 64) followed by map names (replaces index.mpi)",
                      "# Map names are limited to 8 characters."});
    case 1:
      return blockOf({"# Map Center on the Strategic Map Screen - controls where special gadgets "
                      "appear on the map tile.",
                      "# x = center_x - 86 + special gadget offset_x (see below). y = center_y - 44 "
                      "+ special offset_y."});
    case 2:
      return blockOf({"# Map area tile coordinates (x,y) and tile size (w, h) on the Strategic Map "
                      "Screen."});
    case 3:
      return blockOf({"# Number of connections / arrows (max 128).",
                      "# Each connection is given as 'Start map','End map' and applies both ways."});
    case 4:
      return blockOf({"# Coordinates (x,y,width,height) on the strat map screen for each arrow gadget"});
    case 5:
      return blockOf({"# Offset value for special gadgets that appear within a map area on Start map "
                      "screen",
                      "# Format is offset_x, offset_y, width, height"});
    case 6:
      return blockOf({"# Remainder of the data is for the Scenario editor screen",
                      "# Which side do Allied BGs appear on (in Scenario Editor) (0 = left, 1 = right)"});
    case 7:
      return blockOf({"# SEMAP coordinates on the Scenario Editor screen (x,y,w,h) for each map"});
    case 8:
      return blockOf({"# SENAME coordinate on the Scenario Editor screen (x,y,w,h) for each map"});
    case 9:
      return blockOf({"# Number of Allied naval-supported maps, followed by these maps' index numbers "
                      "(0 based)"});
    case 10:
      return blockOf({"# Number of Axis naval-supported maps, followed by the maps' index numbers (0 "
                      "based)"});
    case 11:
      return blockOf({"# SESHIP coordinate on the Scenario Editor screen (x,y,w,h) to show maps where "
                      "naval support is possible.",
                      "# Number of entries here must match total number of naval supported maps.",
                      "# Ship gadget locations for Allied naval maps:"});
    case 12: return blockOf({"# Ship gadget locations for Axis naval maps:"});
    case 13: return blockOf({"# Debrief screen map gadget locations, one per map"});
    case 14:
      return blockOf({"#MAP VIEW screen, overview map, location if red circle that shows which map "
                      "this is on the strat map"});
    // Returned bare, not through blockOf, so this is the one block without a trailing CR LF.
    case 15: return "#End of file";
    // Any slot past 15 gives an empty block.
    default: return "";
  }
}

// Made once: every new document and every file read starts from them.
const std::array<std::string, kSectionCount>& defaultCommentBlocks() {
  // The lambda runs once, on the first call, and fills slots 0 to kSectionCount - 1. Every later
  // call returns the same array.
  static const std::array<std::string, kSectionCount> blocks = [] {
    std::array<std::string, kSectionCount> made;
    for (int32_t slot = 0; slot < kSectionCount; ++slot) made[slot] = makeDefaultCommentBlock(slot);
    return made;
  }();
  return blocks;
}

}  // namespace

std::string defaultCommentBlock(int32_t slot) {
  // Slots 16 and 17, which the document stores, fall outside this range and read as "", as do
  // negative slots. The block is returned as a copy of the cached string.
  if (slot < 0 || slot >= kSectionCount) return "";
  return defaultCommentBlocks()[slot];
}

// Exposes the same static table that setGadgetRow reads, so readers and writers agree on the
// defaults.
const std::array<GadgetDefaults, 15>& gadgetDefaults() { return gadgetTable(); }

void DefaultComments(StratMapDocument& doc) {
  // Goes through setCommentBlock, which stores and notifies only when a block differs. Slots 16
  // and 17 are not touched.
  for (int32_t s = 0; s < kSectionCount; ++s) doc.setCommentBlock(s, defaultCommentBlock(s));
  ListBoxData& gadgets = doc.list(SmList::Gadgets);
  // The gadget numbers are left alone here; only the comment column is set.
  if (gadgets.ListCount() < kGadgetRowCount) return;
  for (int32_t r = 0; r < kGadgetRowCount; ++r)
    gadgets.setCell(r, GadgetCol::Comment, gadgetTable()[r].comment);
}

// Both variants also rewrite the comment column; they differ only in which number set is written.
void DefaultGDGEntriesTLD(StratMapDocument& doc) { setGadgetRows(doc, false); }

void DefaultGDGEntriesWaR(StratMapDocument& doc) { setGadgetRows(doc, true); }

void defaultGadgetRowTLD(StratMapDocument& doc, int32_t row, bool comment, bool values) {
  ListBoxData& gadgets = doc.list(SmList::Gadgets);
  // A row outside the table or outside the list is ignored silently, so a reader may call this for
  // any row it failed to read.
  if (row < 0 || row >= kGadgetRowCount || row >= gadgets.ListCount()) return;
  setGadgetRow(gadgets, row, false, comment, values);
}

}  // namespace torvek
