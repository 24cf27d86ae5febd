#pragma once
// One whole BTD file in memory as the file lays it out (VL slots, version
// line, game type), with its reader and the text writer: the record the
// folder conversion turns CC4/5 files into text BTDs with, file after file.
// The BTD window edits its BTD as a BTDDocument, read into and written from
// BTDDocumentContents (fields and VL rows, and a refusal for bytes that hold
// no BTD); this record stays beside it because the conversion must take
// whatever a file holds and write it again slot for slot.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "btd/BTDTextForm.h"
#include "btd/VictoryLocationClass.h"
#include "core/BinaryStream.h"

namespace torvek {

// Slots of the VL array, indexes 0 to 255; slots 0 to 254 are ever filled.
constexpr int kBTDVLSlots = 256;

struct BTDContents {
  std::string MapName;
  int32_t MapIndexNumber = 0;  // -1 when the file gives none
  std::string BriefingAllied;
  std::string BriefingAxis;
  std::string VersionNumber;
  // An empty optional is a slot without a VL.
  std::array<std::optional<VictoryLocationClass>, kBTDVLSlots> VLs{};
  int32_t GameType = 0;
  int32_t VLCount = 0;  // slots 0 to VLCount - 1 are in use

  // Resets the record: no map name, index -1, version "19990326", fresh VLs
  // in slots 0 to 254, VLCount 0, no briefings, game type 6.
  void Init();

  // Fills the record from the file at path, whatever its form, and returns
  // "". The VL count is the number of VLs actually read (at most 255),
  // whatever a count line claims. A file that cannot be read, and one that
  // ends before what its form announces (btdCutShortReason), are not read:
  // the game type is set (-1 for one that cannot be read) and the VL slots
  // renewed as for every file, the other fields keep their values, and the
  // reason is returned. An empty path leaves the record unchanged.
  std::string ReadBTD(const std::string& path);
  // The same on a file's bytes held in memory.
  std::string ReadBTDBytes(std::string_view bytes);

  // Writes the record in the text form through the safe-save helper: the
  // VLs of slots 0 to VLCount - 1 that hold one, the count line giving
  // their number. False, with the reason in *error, when the target is
  // refused or the write fails.
  bool WriteAsciiBTD(const std::string& path, std::string* error = nullptr) const;
  // What WriteAsciiBTD writes, before it is turned into bytes.
  BTDTextImage textImage() const;

 private:
  void renewVLs();
  // Detection, then the reader of the form found; eolMode gives the line
  // ends, asked for only when the form is text.
  std::string readFrom(BinaryReader& in, const std::function<int32_t()>& eolMode);
};

}  // namespace torvek
