#include "archivetools/PixExtractionPlan.h"

#include "archivetools/ArchiveNames.h"

namespace torvek {
namespace {

// The file base names of the entries. The builder sorts its files by name,
// so the plain names restore the archive only when they are already in that
// order, all different and none empty; otherwise every file gets the order
// prefix, which keeps the archive's order, repeated and empty names.
std::vector<std::string> fileBases(const std::vector<PixIndexEntry>& entries) {
  std::vector<std::string> bases;
  bases.reserve(entries.size());
  bool plainWillDo = true;
  for (const auto& e : entries) {
    bases.push_back(pixFileBase(e.name));
    if (e.name.empty() || (bases.size() > 1 && !nameLess(bases[bases.size() - 2], bases.back()))) {
      plainWillDo = false;
    }
  }
  if (!plainWillDo) {
    for (size_t i = 0; i < entries.size(); ++i) bases[i] = pixFileBaseWithOrder(entries[i].name, uint32_t(i));
  }
  return bases;
}

}  // namespace

std::vector<PixPlannedFile> planPixExtraction(const ArchiveIndex& index) {
  const uint64_t length = index.in ? index.in->length() : 0;
  std::vector<PixIndexEntry> entries;
  entries.reserve(static_cast<size_t>(index.count));
  for (int32_t i = 0; i < index.count; ++i) {
    entries.push_back(decodePixIndexEntry(reinterpret_cast<const unsigned char*>(index.bytes.data()) +
                                          kPixIndexEntrySize * uint64_t(i)));
  }
  const std::vector<std::string> bases = fileBases(entries);

  std::vector<PixPlannedFile> plan;
  plan.reserve(entries.size());
  for (int32_t i = 0; i < index.count; ++i) {
    PixPlannedFile file;
    file.entry = entries[size_t(i)];
    file.fileName = bases[size_t(i)] + ".tga";
    // A damaged entry still gets its file, as far as the archive holds it.
    file.image = locateArchiveImage(file.entry.width, file.entry.height, file.entry.dataOffset, length);
    if (i >= index.entriesInFile) {
      // Its data offset never made it into the file: no pixels to take.
      file.image.bytesInFile = 0;
      file.image.intact = false;
      file.damage = "its index entry lies beyond the end of the file";
    } else if (!file.image.intact) {
      file.damage = imagePlaceText(file.image) + " do not fit in the file";
    }
    plan.push_back(std::move(file));
  }
  return plan;
}

}  // namespace torvek
