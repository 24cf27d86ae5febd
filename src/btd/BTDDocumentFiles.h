#pragma once
// A BTD as the editing window holds it (every value as text, the VLs as rows
// of five cells) and its way to and from the three file forms. Reading
// follows the window's rules, which keep more than the headless model does:
// every binary record (an all-zero one dropped on request), exit codes as
// read, and as many text VL lines as the count line gives. Writing refuses
// what the chosen form cannot hold instead of dropping or bending it.
//
// Texts here are UTF-8; the files hold Windows-1252, converted losslessly on
// the way in and out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "btd/BTDFormat.h"
#include "btd/BTDListRules.h"
#include "core/BinaryStream.h"

namespace torvek {

using VLRow = std::array<std::string, kVLColumns>;

// The five single values of a BTD.
struct BTDFieldTexts {
  std::string version;
  std::string mapIndex;
  std::string mapName;
  std::string briefingAllied;
  std::string briefingAxis;

  bool operator==(const BTDFieldTexts&) const = default;
};

struct BTDDocumentContents {
  BTDFieldTexts fields;
  std::vector<VLRow> vls;
  int32_t form = kBTDTypeText;  // 4, 5, 6, or -1 for a file of no known form read as CC5

  bool operator==(const BTDDocumentContents&) const = default;
};

// Guards against hostile files: a BTD file is some kilobytes; these limits
// are far above any real one.
inline constexpr uint64_t kMaxBTDFileBytes = 16u << 20;
inline constexpr int32_t kMaxEditableVLs = 10000;
// The most characters a value of a BTD may have (a briefing, the map name,
// a VL's cell): four times what a binary form's briefing holds, far above
// any real briefing, and few enough that the window's text fields lay a
// line of them out without a noticeable stall (a line without a blank costs
// text layout time that grows with the square of its length).
inline constexpr int32_t kMaxBTDFieldCharacters = 16384;

// Reads a BTD of any form from its bytes: the form from the first bytes, a
// text BTD by lines, anything else as a binary one (CC4 with 10 slots, CC5
// and unknown forms with 16). dropEmptyEntries leaves out text VL lines with
// no value and binary records with no name and all numbers 0. Nothing, with
// the reason in *why, for bytes that hold no BTD to edit: none at all, fewer
// than their form announces (btdCutShortReason), more VLs than
// kMaxEditableVLs, or a value longer than kMaxBTDFieldCharacters ("its
// Allied briefing is more than 16384 characters long; the editor reads a
// value of up to 16384 characters"), which stops the reading as soon as it
// passes the limit (readBTDTextForEditing).
std::optional<BTDDocumentContents> readBTDForEditing(std::string bytes, bool dropEmptyEntries,
                                                     std::string* why = nullptr);
// The same from a stream, read from its start: a text BTD as it goes, a
// binary one whole.
std::optional<BTDDocumentContents> readBTDForEditing(BinaryReader& in, bool dropEmptyEntries,
                                                     std::string* why = nullptr);

// The outcome of reading a BTD file.
struct BTDFileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Failed;
  std::string path;
  std::string message;  // for Failed: a sentence for the user naming the file
  BTDDocumentContents contents;
};

// Reads the file at path; Missing when nothing is there (a link that leads
// nowhere or to itself is there). A file that cannot be read fails with the
// reason of the one check of a chosen file (fileProblem, at most
// kMaxBTDFileBytes) in the message; for a larger one with that limit
// (btdFileTooLargeReason).
BTDFileRead readBTDFileForEditing(const std::string& path, bool dropEmptyEntries);

// "larger than any such file (the editor reads a BTD file of up to 16777216
// bytes)".
std::string btdFileTooLargeReason();

// "ASCII (WaR/TLD/LSA)", "CC4-binary", "CC5-binary" (also for any code other
// than 4 and 6, which is written as CC5).
std::string btdFormName(int32_t form);

// The bytes of contents in form, or why the form cannot take them.
struct BTDSavePlan {
  std::string bytes;
  std::vector<std::string> problems;  // empty when bytes hold the BTD
};

// Both forms refuse a VL without a valid position (Mega-X and Mega-Y whole
// numbers), an exit that is neither empty nor a whole number, and text that
// Windows-1252 cannot hold. The text form writes an empty exit as -1, TABs
// and line ends inside values as blanks, the briefings quoted when
// quoteBriefings is on (an empty one as two double quotes), and refuses VLs
// with an empty name or points, which would shift the line's fields, a
// whole number beyond Int32 as a VL's number or the map index, which its
// readers would bend, and what would make its reader refuse the whole file:
// a version that is neither empty nor begins with 1999, more than
// kMaxEditableVLs VLs, a value longer than kMaxBTDFieldCharacters as
// written (a briefing's added quotation marks included, and so told), more
// than kMaxBTDFileBytes bytes. The binary forms refuse more VLs than their
// slots, points and a map index that are no whole numbers (an empty one
// included), numbers that do not fit their bytes, and names, map names and
// briefings longer than their fields.
BTDSavePlan planBTDSave(const BTDDocumentContents& contents, int32_t form, bool quoteBriefings);

// A briefing as the text form writes it.
std::string briefingForTextForm(const std::string& text, bool quote);

}  // namespace torvek
