#pragma once
// The built-in texts of a new StratMap document: the comment block before
// each section of StratMap.txt, and the 15 start-screen gadget rows with
// their comment lines and the CC:TLD/LSA or CC:WaR offsets and sizes.
//
// Block 8 holds "SENAME" within its first 12 characters and block 9 does not,
// block 5 is not empty and gadget row 0's comment begins with "# Axis": the
// reader tells the versions and the gadget comments apart by exactly these.

#include <array>
#include <cstdint>
#include <string>

namespace torvek {

class StratMapDocument;

// Comment block slots 0 to 15 (before sections 0 to 14, and after the last);
// slots 16 and 17 are kept but never written.
inline constexpr int32_t kCommentSlotCount = 18;
inline constexpr int32_t kSectionCount = 16;

// The default block of slot s: every line followed by CR LF, except the one
// line "#End of file" of slot 15; "" for slots 16 and 17.
std::string defaultCommentBlock(int32_t slot);

struct GadgetDefaults {
  // Strings made once: every new document and every file without them
  // copies them into its rows.
  std::string label;    // column 0, set when the list is made; never written
  std::string comment;  // column 5, the line before the gadget's data line
  std::array<int32_t, 4> tld;  // columns 1-4: x and y offset, width, height
  std::array<int32_t, 4> war;
};
const std::array<GadgetDefaults, 15>& gadgetDefaults();

// Slots 0 to 15 get the default blocks; with at least 15 gadget rows, rows 0
// to 14 get their default comment lines.
void DefaultComments(StratMapDocument& doc);
// With at least 15 gadget rows, rows 0 to 14 get their comment lines and the
// CC:TLD/LSA (or CC:WaR) values; the labels and any further rows stay.
void DefaultGDGEntriesTLD(StratMapDocument& doc);
void DefaultGDGEntriesWaR(StratMapDocument& doc);
// Gadget row `row` (0 to 14, when the list has it) gets its default comment
// line, its CC:TLD/LSA values, or both: for a reader that fills in only what
// its file did not give.
void defaultGadgetRowTLD(StratMapDocument& doc, int32_t row, bool comment, bool values);

}  // namespace torvek
