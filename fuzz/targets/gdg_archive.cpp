// The ScrnGadg.gdg index and image-record readers and the extraction's plan:
// tables are counted as the file holds them, every entry becomes one folder
// inside the output folder whose name the rebuild reads back as the entry's
// name and, with the index in front, in the archive's order; every image
// file name carries its type code back; each intact image comes back through
// the rebuild's TGA reader unchanged.
//
// The plan is made once per input, with or without the index in front of
// the folder names as bit 0 of the header's version field says (written 1,
// read by nothing else), so the fuzzer reaches either kind by one bit.

#include <algorithm>
#include <set>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/GdgExtractionPlan.h"
#include "support/ArchiveChecks.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

// Image records looked at per input, over all entries.
constexpr uint64_t kRecordsChecked = 4096;

void checkEntry(const GdgIndexEntry& e, const GdgPlannedEntry& planned, uint64_t size) {
  const bool damaged = gdgHasImages(e) && planned.records < uint64_t(e.imageCount);
  FUZZ_CHECK((planned.damage != GdgEntryDamage::None) == damaged,
             "damage reported for an intact entry or missed for a damaged one");
  FUZZ_CHECK(gdgDamageText(e, planned).empty() == !damaged, "a damaged entry without its reason, or the reverse");
  FUZZ_CHECK(planned.records <= uint64_t(std::max(e.imageCount, 0)), "more records than images");
  FUZZ_CHECK(planned.records == gdgRecordsInFile(e, size), "records miscounted");
  if (planned.records > 0) {
    FUZZ_CHECK(gdgHasImages(e) && uint64_t(e.tableOffset) + planned.records * kGdgImageRecordSize <= size,
               "records taken from beyond the file");
  }
  if (!planned.markerName.empty()) {
    fuzz::checkNameInFolder(planned.markerName);
    FUZZ_CHECK(!isTgaFileName(planned.markerName), "the rebuild would take the marker for an image");
    FUZZ_CHECK(gdgTypeCodeFromMarkerName(planned.markerName) == e.typeCode, "the marker loses the type code");
  }
  FUZZ_CHECK(planned.markerName.empty() == (planned.records > 0 || e.typeCode == 0),
             "a marker where images carry the type code, or none where it is needed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  const bool withIndex = size > 4 && (data[4] & 1) != 0;
  ArchiveIndex index;
  GdgExtractionPlan plan;
  {
    fuzz::AllocationMeter meter;
    index = readArchiveIndex(BinaryReader::fromBytes(bytes), kGdgMagic, kGdgIndexEntrySize);
    if (index.error == ArchiveIndexError::None) plan = planGdgExtraction(index, withIndex);
    meter.check(size, fuzz::kArchiveBound);
  }
  if (index.error != ArchiveIndexError::None) {
    FUZZ_CHECK(size < 12 || index.error == ArchiveIndexError::CountOutOfBounds ||
                   (index.error == ArchiveIndexError::IndexEnd &&
                    size - 12 < kGdgIndexEntrySize * uint64_t(index.count)),
               "a whole header or index refused");
    return 0;
  }
  FUZZ_CHECK(index.count >= 1 && index.count <= kMaxArchiveEntries, "an entry count beyond the limits");
  FUZZ_CHECK(index.bytes.size() == kGdgIndexEntrySize * uint64_t(index.count), "the index is not count entries long");
  FUZZ_CHECK(index.bytes.compare(0, index.bytes.size(), bytes, 12, index.bytes.size()) == 0,
             "the index is not the file's bytes");

  std::vector<GdgIndexEntry> entries;
  entries.reserve(size_t(index.count));
  for (int32_t i = 0; i < index.count; ++i) {
    const auto* raw = reinterpret_cast<const unsigned char*>(index.bytes.data()) + kGdgIndexEntrySize * uint64_t(i);
    entries.push_back(decodeGdgIndexEntry(raw));
    const GdgIndexEntry again = decodeGdgIndexEntry(
        reinterpret_cast<const unsigned char*>(encodeGdgIndexEntry(entries.back()).data()));
    FUZZ_CHECK(again == entries.back(), "an index entry written again reads back otherwise");
  }
  const uint64_t tableBytes = gdgTableBytesInFile(entries, size);

  FUZZ_CHECK(plan.index.size() == size_t(index.count) && plan.entries.size() == size_t(index.count),
             "not one planned folder per entry");
  for (size_t i = 0; i < plan.index.size(); ++i) {
    FUZZ_CHECK(plan.index[i] == entries[i], "the plan holds another entry");
  }
  FUZZ_CHECK(plan.tablesOverlap == (tableBytes > size), "overlapping tables judged otherwise");
  std::set<std::string> folders;
  std::string runName;
  std::string previousFolder;
  for (size_t i = 0; i < plan.entries.size(); ++i) {
    const GdgPlannedEntry& planned = plan.entries[i];
    const std::string& name = plan.index[i].name;
    FUZZ_CHECK(planned.skipped == (!withIndex && name.empty()), "a folder left out or made for nothing");
    if (planned.skipped) continue;
    checkEntry(plan.index[i], planned, size);
    fuzz::checkNameInFolder(planned.folderName);
    const std::string back = gdgEntryNameFromFolderName(planned.folderName, withIndex);
    FUZZ_CHECK(back == name, "the rebuild reads the name " + fuzz::shown(name) + " back as " + fuzz::shown(back));
    FUZZ_CHECK((planned.repeat > 0) == (!name.empty() && name == runName), "a repeat missed or made up");
    if (!name.empty()) runName = name;
    if (withIndex) {
      FUZZ_CHECK(folders.insert(planned.folderName).second, "two entries share a folder");
      FUZZ_CHECK(previousFolder.empty() || nameLess(previousFolder, planned.folderName),
                 "the rebuild would sort entry " + std::to_string(i) + " before the one in front of it");
      previousFolder = planned.folderName;
    }
  }

  // The image records, as the extraction reads them; a table shared by
  // several entries is looked at once.
  std::set<int32_t> tablesSeen;
  uint64_t recordsChecked = 0;
  int roundTrips = 0;
  for (size_t i = 0; i < plan.entries.size(); ++i) {
    const GdgIndexEntry& e = plan.index[i];
    const GdgPlannedEntry& planned = plan.entries[i];
    if (planned.records == 0 || !tablesSeen.insert(e.tableOffset).second) continue;
    std::string previousFile;
    for (uint64_t j = 0; j < planned.records && recordsChecked < kRecordsChecked; ++j, ++recordsChecked) {
      const GdgPlannedImage image = planGdgImage(*index.in, e, j);
      fuzz::checkNameInFolder(image.fileName);
      FUZZ_CHECK(isTgaFileName(image.fileName), "the rebuild would not take an image file");
      FUZZ_CHECK(gdgTypeCodeFromFileName(image.fileName) == e.typeCode, "an image file loses the type code");
      if (j < 1000) {
        FUZZ_CHECK(previousFile.empty() || nameLess(previousFile, image.fileName), "image files sort out of order");
      }
      previousFile = image.fileName;
      fuzz::checkArchiveImage(image.image, size);
      if (image.image.intact && image.image.bytesInFile > 0 && roundTrips++ < fuzz::kImagesRoundTripped) {
        fuzz::checkImageRoundTrip(*index.in, image.image);
      }
    }
  }
  return 0;
}
