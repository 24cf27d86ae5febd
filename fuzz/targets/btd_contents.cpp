// The headless BTD record that the folder conversion reads: whatever form a
// file is detected as, the record stays within its slots, takes over only
// the binary VLs it accepts, and what it writes in the text form reads back
// as the same record.

#include "btd/BTDContents.h"
#include "btd/BTDFormat.h"
#include "btd/BTDTextForm.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

std::string describe(const VictoryLocationClass& vl) {
  return fuzz::shown(vl.Name) + " " + std::to_string(vl.Value) + " " + std::to_string(vl.xDeploy) + "," +
         std::to_string(vl.yDeploy) + " exit " + std::to_string(vl.ExitToMap);
}

// What the text form keeps of a value: a line break (CR LF, CR or LF) or a
// TAB becomes one blank, since the form has no way to hold them.
std::string asTextValue(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
  }
  return out;
}

VictoryLocationClass asText(VictoryLocationClass vl) {
  vl.Name = asTextValue(vl.Name);
  // An empty field would hand its place to the next one: it goes out as a blank.
  if (vl.Name.empty()) vl.Name = " ";
  return vl;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  BTDContents record;
  record.Init();
  {
    fuzz::AllocationMeter meter;
    record.ReadBTDBytes(bytes);
    meter.check(size, {});
  }
  const int32_t type = btdTypeOfStart(bytes, size);
  FUZZ_CHECK(record.GameType == type, "the record's form is not the detected one");
  FUZZ_CHECK(record.VLCount >= 0 && record.VLCount <= kBTDMaxVLs, "VL count out of bounds");
  for (int i = 0; i < kBTDVLSlots - 1; ++i) FUZZ_CHECK(record.VLs[size_t(i)].has_value(), "a slot lost its VL");
  if (type != kBTDTypeText) {
    FUZZ_CHECK(record.VLCount <= btdSlotsOfType(type), "more binary VLs than slots");
    for (int i = 0; i < record.VLCount; ++i) {
      const VictoryLocationClass& vl = *record.VLs[size_t(i)];
      FUZZ_CHECK(!vl.Name.empty() && vl.Value >= 1, "an unaccepted binary VL was taken over: " + describe(vl));
      FUZZ_CHECK(!(type == kBTDTypeCC4 && vl.ExitToMap == -39) && !(type == kBTDTypeCC5 && vl.ExitToMap == -52),
                 "a game's own form of no exit was kept");
    }
  }

  // Written in the text form and read again: the same record, unless the
  // version it carries no longer marks the file as a text BTD.
  const std::string written = encodeBTDText(record.textImage());
  if (btdTypeOfStart(written, written.size()) != kBTDTypeText) return 0;
  BTDContents back;
  back.Init();
  back.ReadBTDBytes(written);
  FUZZ_CHECK(back.GameType == kBTDTypeText, "the written file did not read as text");
  FUZZ_CHECK(back.VersionNumber == asTextValue(record.VersionNumber), "version changed");
  FUZZ_CHECK(back.MapIndexNumber == record.MapIndexNumber, "map index changed");
  FUZZ_CHECK(back.MapName == asTextValue(record.MapName), "map name changed");
  FUZZ_CHECK(back.BriefingAllied == asTextValue(record.BriefingAllied) &&
                 back.BriefingAxis == asTextValue(record.BriefingAxis),
             "a briefing changed");
  FUZZ_CHECK(back.VLCount == record.VLCount,
             "VL count changed: " + std::to_string(record.VLCount) + " -> " + std::to_string(back.VLCount));
  for (int i = 0; i < record.VLCount; ++i) {
    FUZZ_CHECK(*back.VLs[size_t(i)] == asText(*record.VLs[size_t(i)]), "VL " + std::to_string(i) + " changed: " +
                                                                   describe(*record.VLs[size_t(i)]) + " -> " +
                                                                   describe(*back.VLs[size_t(i)]));
  }
  return 0;
}
