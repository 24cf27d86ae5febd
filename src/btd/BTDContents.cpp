/*
 * Reads a BTD from a file or from bytes in memory into the record, and builds the text image the
 * record is written from. Both readers go through readFrom. It detects the form from the first
 * four bytes and the length, renews the VL slots and refuses a cut-short file. It then fills the
 * slots from the text form's fields or from the binary records. textImage turns slots 0 to VLCount
 * - 1 back into strings for writeBTDTextFile.
 */
#include "btd/BTDContents.h"

#include "btd/BTDBinaryForm.h"
#include "btd/BTDCutShort.h"
#include "btd/BTDFormat.h"
#include "btd/BTDTextForm.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "files/FileProblem.h"

namespace torvek {

// Only slots 0 to 254 are renewed here, and each gets a fresh VL reset by its own Init.
void BTDContents::renewVLs() {
  for (int i = 0; i < kBTDVLSlots - 1; ++i) {
    VLs[i].emplace();
    VLs[i]->Init();
  }
}

void BTDContents::Init() {
  MapName.clear();
  MapIndexNumber = -1;
  VersionNumber = kBTDVersionStamp;
  renewVLs();
  VLCount = 0;
  BriefingAxis.clear();
  BriefingAllied.clear();
  GameType = kBTDTypeText;
}

std::string BTDContents::ReadBTD(const std::string& path) {
  // Returns before anything is touched, so the record keeps all its values.
  if (path.empty()) return {};
  FileProblem problem = FileProblem::None;
  auto in = BinaryReader::openFile(path, &problem);
  if (!in) {
    GameType = kBTDTypeUnknown;
    renewVLs();
    // An open that reports no problem but still gives no reader is reported as unreadable.
    return fileProblemText(problem == FileProblem::None ? FileProblem::Unreadable : problem);
  }
  // The line-end detection is wrapped in a lambda so that readFrom runs it only for a text BTD.
  return readFrom(*in, [&in] { return gmDetermineEOL_Delimiter(*in->file()); });
}

std::string BTDContents::ReadBTDBytes(std::string_view bytes) {
  auto in = BinaryReader::fromBytes(std::string(bytes));
  return readFrom(*in, [bytes] { return determineEolMode(bytes); });
}

std::string BTDContents::readFrom(BinaryReader& in, const std::function<int32_t()>& eolMode) {
  GameType = btdTypeOfStart(in.readBytes(4), in.length());
  // Detection consumes four bytes; seeking back lets the cut-short check and the form's reader
  // start at the first byte.
  in.seek(0);
  // Renewing before the cut-short check means a refused file still leaves fresh, empty VL slots
  // behind.
  renewVLs();
  const int32_t mode = GameType == kBTDTypeText ? eolMode() : kEolNone;
  if (std::string reason = btdCutShortReason(in, mode); !reason.empty()) return reason;

  if (GameType == kBTDTypeText) {
    const BTDTextImage text = readBTDText(in, mode, kBTDMaxVLs);
    VersionNumber = text.version;
    // An empty index line gives -1, the same value Init sets.
    MapIndexNumber = text.indexText.empty() ? -1 : textToInt32(text.indexText);
    int k = 0;
    for (const auto& fields : text.vls) {
      VictoryLocationClass& vl = *VLs[k];
      // A VL line with fewer than five fields keeps the Init defaults of its renewed slot for the
      // fields it lacks.
      if (fields.size() > 0) vl.Name = fields[0];
      if (fields.size() > 1) vl.Value = textToInt32(fields[1]);
      if (fields.size() > 2) vl.xDeploy = textToInt32(fields[2]);
      if (fields.size() > 3) vl.yDeploy = textToInt32(fields[3]);
      if (fields.size() > 4) vl.ExitToMap = textToInt32(fields[4]);
      ++k;
    }
    VLCount = k;
    MapName = text.mapName;
    BriefingAllied = text.briefingAllied;
    BriefingAxis = text.briefingAxis;
    return {};
  }

  const BTDBinaryImage binary = readBTDBinary(in, GameType);
  // A binary file always gets the version stamp, whatever it holds.
  VersionNumber = kBTDVersionStamp;
  MapIndexNumber = binary.hasIndex ? binary.mapIndex : -1;
  int k = 0;
  for (const BTDBinaryRecord& r : binary.records) {
    // An unaccepted record stays in slot k and is overwritten by the next.
    VictoryLocationClass& vl = *VLs[k];
    vl.xDeploy = r.xDeploy;
    vl.yDeploy = r.yDeploy;
    vl.Value = r.value;
    vl.Name = r.name;
    vl.ExitToMap = r.exitToMap;
    if (vl.Name.empty() || vl.Value < 1) continue;
    // A second form of "no exit" in each game's files.
    if ((GameType == kBTDTypeCC4 && vl.ExitToMap == -39) || (GameType == kBTDTypeCC5 && vl.ExitToMap == -52)) {
      vl.ExitToMap = kExitNone;
    }
    ++k;
  }
  VLCount = k;
  MapName = binary.mapName;
  BriefingAllied = binary.briefingAllied;
  BriefingAxis = binary.briefingAxis;
  return {};
}

bool BTDContents::WriteAsciiBTD(const std::string& path, std::string* error) const {
  return writeBTDTextFile(path, textImage(), error);
}

BTDTextImage BTDContents::textImage() const {
  BTDTextImage image;
  image.version = VersionNumber;
  image.indexText = std::to_string(MapIndexNumber);
  // The count is capped at the array's size so the loop never indexes past it. Empty slots are
  // skipped, so the image can hold fewer VLs than VLCount.
  const int32_t used = VLCount < kBTDVLSlots ? VLCount : kBTDVLSlots;
  for (int32_t i = 0; i < used; ++i) {
    if (!VLs[i]) continue;
    const VictoryLocationClass& vl = *VLs[i];
    image.vls.push_back({vl.Name, std::to_string(vl.Value), std::to_string(vl.xDeploy),
                         std::to_string(vl.yDeploy), std::to_string(vl.ExitToMap)});
  }
  image.mapName = MapName;
  image.briefingAllied = BriefingAllied;
  image.briefingAxis = BriefingAxis;
  return image;
}

}  // namespace torvek
