// The CCImages.pix index reader and the extraction's plan: the index holds
// what the file holds, every entry becomes one file inside the output
// folder, the builder reads each file name back as its entry name and in the
// archive's order, and each intact image comes back through the builder's
// TGA reader unchanged.

#include <algorithm>
#include <set>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/PixArchive.h"
#include "archivetools/PixExtractionPlan.h"
#include "support/ArchiveChecks.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

void checkIndex(const ArchiveIndex& index, const std::string& bytes, uint64_t entrySize) {
  const uint64_t size = bytes.size();
  if (size == 0) {
    FUZZ_CHECK(index.error == ArchiveIndexError::EmptyFile, "an empty file read as something");
    return;
  }
  FUZZ_CHECK(index.magicFound == bytes.substr(0, 4), "the magic found is not the file's first bytes");
  if (size < 12) {
    FUZZ_CHECK(index.error == ArchiveIndexError::HeaderEnd, "a header read past the end of the file");
    return;
  }
  if (index.error != ArchiveIndexError::None) {
    FUZZ_CHECK(index.error == ArchiveIndexError::CountOutOfBounds, "a whole header refused for no reason");
    return;
  }
  FUZZ_CHECK(index.count >= 1 && index.count <= kMaxArchiveEntries, "an entry count beyond the limits");
  FUZZ_CHECK(index.bytes.size() == entrySize * uint64_t(index.count), "the index is not count entries long");
  const uint64_t whole = std::min<uint64_t>(uint64_t(index.count), (size - 12) / entrySize);
  FUZZ_CHECK(uint64_t(index.entriesInFile) == whole, "entries in the file miscounted");
  FUZZ_CHECK(index.bytes.compare(0, whole * entrySize, bytes, 12, whole * entrySize) == 0,
             "the whole entries are not the file's bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  ArchiveIndex index;
  PixExtractionPlan plan;
  {
    fuzz::AllocationMeter meter;
    index = readArchiveIndex(BinaryReader::fromBytes(bytes), kPixMagic, kPixIndexEntrySize);
    if (index.error == ArchiveIndexError::None) plan = planPixExtraction(index);
    meter.check(size, fuzz::kArchiveBound);
  }
  checkIndex(index, bytes, kPixIndexEntrySize);
  if (index.error != ArchiveIndexError::None) return 0;

  FUZZ_CHECK(plan.index.size() == size_t(index.count) && plan.files.size() == size_t(index.count),
             "not one file per entry");
  // Past the entry the file ends in, the index is zeros: entries without
  // name or image.
  const int32_t inFile = std::min(index.count, index.entriesInFile + 1);
  static const std::string zeros(kPixIndexEntrySize * uint64_t(kMaxArchiveEntries), '\0');
  const uint64_t zerosFrom = kPixIndexEntrySize * uint64_t(inFile);
  FUZZ_CHECK(index.bytes.compare(zerosFrom, std::string::npos, zeros, 0, index.bytes.size() - zerosFrom) == 0,
             "index bytes beyond the end of the file that are not zeros");
  static const PixIndexEntry zeroEntry;
  for (size_t i = size_t(inFile); i < plan.index.size(); ++i) {
    FUZZ_CHECK(plan.index[i] == zeroEntry, "the plan holds another entry");
  }
  std::set<std::string> names;
  int roundTrips = 0;
  std::string previousKey;
  for (size_t i = 0; i < plan.files.size(); ++i) {
    // Entries beyond the end of the file are all zeros and differ only in
    // their place: the first two and the last stand for the rest.
    if (int64_t(i) >= int64_t(index.entriesInFile) + 2 && i + 1 < plan.files.size()) continue;
    const PixIndexEntry& entry = plan.index[i];
    const PixPlannedFile& file = plan.files[i];
    const auto* raw = reinterpret_cast<const unsigned char*>(index.bytes.data()) + kPixIndexEntrySize * i;
    // Read, written and read again: the same entry.
    const PixIndexEntry again = decodePixIndexEntry(
        reinterpret_cast<const unsigned char*>(encodePixIndexEntry(decodePixIndexEntry(raw)).data()));
    FUZZ_CHECK(again == entry, "an index entry written again reads back otherwise");
    FUZZ_CHECK(entry.name.size() <= 32 && entry.name.find('\0') == std::string::npos,
               "an entry name longer than its field or with a zero byte");

    fuzz::checkNameInFolder(file.fileName);
    FUZZ_CHECK(isTgaFileName(file.fileName), "the builder would not take the file: " + fuzz::shown(file.fileName));
    FUZZ_CHECK(names.insert(file.fileName).second, "two entries share a file: " + fuzz::shown(file.fileName));
    const PixFileEntry back = pixEntryFromFileName(file.fileName);
    FUZZ_CHECK(back.entryName == entry.name, "the builder reads the name " + fuzz::shown(entry.name) +
                                                      " back as " + fuzz::shown(back.entryName));
    FUZZ_CHECK(i == 0 || nameLess(previousKey, back.sortKey),
               "the builder would sort entry " + std::to_string(i) + " before the one in front of it");
    previousKey = back.sortKey;

    fuzz::checkArchiveImage(file.image, size);
    const bool damaged = !(int32_t(i) < index.entriesInFile && file.image.intact);
    FUZZ_CHECK((file.damage != PixEntryDamage::None) == damaged,
               "damage reported for an intact entry or missed for a damaged one");
    FUZZ_CHECK(pixDamageText(file).empty() == !damaged, "a damaged entry without its reason, or the reverse");
    if (file.image.intact && file.image.bytesInFile > 0 && roundTrips++ < fuzz::kImagesRoundTripped) {
      fuzz::checkImageRoundTrip(*index.in, file.image);
    }
  }
  return 0;
}
