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

// Checks the index in the order the reader can fail: an empty file, a file too short for its
// 12-byte header, a count out of bounds, then an index cut by the file's end. The checks stop at
// the first of these that holds.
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
  // A count out of bounds leaves no other field worth checking, so nothing more is asked of it.
  if (index.error == ArchiveIndexError::CountOutOfBounds) return;
  FUZZ_CHECK(index.count >= 1 && index.count <= kMaxArchiveEntries, "an entry count beyond the limits");
  // Only whole entries after the header count. For example, with a count of 5, entries of 40 bytes
  // and a file of 100 bytes, (100 - 12) / 40 = 2, so 2 entries are in the file. Since 88 < 200,
  // the index is cut.
  const uint64_t whole = std::min<uint64_t>(uint64_t(index.count), (size - 12) / entrySize);
  FUZZ_CHECK(uint64_t(index.entriesInFile) == whole, "entries in the file miscounted");
  // size is at least 12 here, so size - 12 cannot wrap.
  const bool cut = size - 12 < entrySize * uint64_t(index.count);
  FUZZ_CHECK((index.error == ArchiveIndexError::IndexEnd) == cut,
             "an index the file ends in taken, or a whole one refused");
  if (cut) return;
  FUZZ_CHECK(index.error == ArchiveIndexError::None, "a whole index refused for no reason");
  FUZZ_CHECK(index.bytes.size() == entrySize * uint64_t(index.count), "the index is not count entries long");
  FUZZ_CHECK(index.bytes.compare(0, index.bytes.size(), bytes, 12, index.bytes.size()) == 0,
             "the index is not the file's bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  ArchiveIndex index;
  PixExtractionPlan plan;
  {
    fuzz::AllocationMeter meter;
    index = readArchiveIndex(BinaryReader::fromBytes(bytes), kPixMagic, kPixIndexEntrySize);
    // The plan is made only for a whole index, and inside the meter, so its allocations count
    // against the same bound as the reading.
    if (index.error == ArchiveIndexError::None) plan = planPixExtraction(index);
    meter.check(size, fuzz::kArchiveBound);
  }
  checkIndex(index, bytes, kPixIndexEntrySize);
  if (index.error != ArchiveIndexError::None) return 0;

  FUZZ_CHECK(plan.index.size() == size_t(index.count) && plan.files.size() == size_t(index.count),
             "not one file per entry");
  std::set<std::string> names;
  int roundTrips = 0;
  std::string previousKey;
  for (size_t i = 0; i < plan.files.size(); ++i) {
    const PixIndexEntry& entry = plan.index[i];
    const PixPlannedFile& file = plan.files[i];
    // Entry i starts i * kPixIndexEntrySize bytes into the index. checkIndex has already shown the
    // index is exactly count entries long, so every raw pointer here lies inside it.
    const auto* raw = reinterpret_cast<const unsigned char*>(index.bytes.data()) + kPixIndexEntrySize * i;
    // Read, written and read again: the same entry.
    const PixIndexEntry again = decodePixIndexEntry(
        reinterpret_cast<const unsigned char*>(encodePixIndexEntry(decodePixIndexEntry(raw)).data()));
    // This decodes, encodes and decodes again, and also decodes the raw bytes directly. Both
    // results must equal the plan's entry.
    FUZZ_CHECK(again == entry && decodePixIndexEntry(raw) == entry,
               "an index entry written again reads back otherwise");
    FUZZ_CHECK(entry.name.size() <= 32 && entry.name.find('\0') == std::string::npos,
               "an entry name longer than its field or with a zero byte");

    fuzz::checkNameInFolder(file.fileName);
    FUZZ_CHECK(isTgaFileName(file.fileName), "the builder would not take the file: " + fuzz::shown(file.fileName));
    // The set's insert fails on a name it already holds, so two entries that map to one output
    // file are caught here.
    FUZZ_CHECK(names.insert(file.fileName).second, "two entries share a file: " + fuzz::shown(file.fileName));
    const PixFileEntry back = pixEntryFromFileName(file.fileName);
    FUZZ_CHECK(back.entryName == entry.name, "the builder reads the name " + fuzz::shown(entry.name) +
                                                      " back as " + fuzz::shown(back.entryName));
    // nameLess must hold strictly against the previous entry's key, so the builder's sorted order
    // is the archive's order.
    FUZZ_CHECK(i == 0 || nameLess(previousKey, back.sortKey),
               "the builder would sort entry " + std::to_string(i) + " before the one in front of it");
    previousKey = back.sortKey;

    fuzz::checkArchiveImage(file.image, size);
    const bool damaged = !file.image.intact;
    FUZZ_CHECK((file.damage != PixEntryDamage::None) == damaged,
               "damage reported for an intact entry or missed for a damaged one");
    FUZZ_CHECK(pixDamageText(file).empty() == !damaged, "a damaged entry without its reason, or the reverse");
    // roundTrips is counted only for intact images with bytes in the file, because of
    // short-circuiting. So only the first kImagesRoundTripped of these are round-tripped for each
    // input.
    if (file.image.intact && file.image.bytesInFile > 0 && roundTrips++ < fuzz::kImagesRoundTripped) {
      fuzz::checkImageRoundTrip(*index.in, file.image);
    }
  }
  return 0;
}
