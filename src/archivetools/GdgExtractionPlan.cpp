#include "archivetools/GdgExtractionPlan.h"

#include "archivetools/ArchiveNames.h"

namespace torvek {

GdgExtractionPlan planGdgExtraction(const ArchiveIndex& index, bool withIndex) {
  GdgExtractionPlan plan;
  const uint64_t length = index.in ? index.in->length() : 0;
  plan.index.resize(size_t(index.count));
  for (int32_t i = 0; i < index.count; ++i) {
    plan.index[size_t(i)] = decodeGdgIndexEntry(reinterpret_cast<const unsigned char*>(index.bytes.data()) +
                                                kGdgIndexEntrySize * uint64_t(i));
  }
  // Entries may share a table, but tables that overlap without being shared
  // would have a few bytes stand for millions of images.
  plan.tablesOverlap = gdgTableBytesInFile(plan.index, length) > length;

  std::string runName;
  int runCounter = 0;
  // Made in place and all at once: moving a planned entry would copy its
  // short strings byte by byte.
  plan.entries.resize(plan.index.size());
  for (int32_t i = 0; i < index.count; ++i) {
    const GdgIndexEntry& e = plan.index[size_t(i)];
    GdgPlannedEntry& planned = plan.entries[size_t(i)];
    if (e.name.empty()) {
      // A nameless entry keeps its place as "0007 " (index, blank, no name),
      // which the rebuild reads back as an empty name. Without the index it
      // would have no folder name at all.
      if (!withIndex) {
        planned.skipped = true;
        continue;
      }
    } else if (e.name == runName) {
      planned.repeat = ++runCounter;
    } else {
      runName = e.name;
      runCounter = 1;
    }
    planned.folderName = gdgEntryFolderName(e.name, uint32_t(i), planned.repeat, withIndex);
    planned.records = gdgRecordsInFile(e, length);
    if (gdgHasImages(e) && planned.records < uint64_t(e.imageCount)) {
      // The images whose records lie beyond the end have nothing to be made of.
      planned.damage = GdgEntryDamage::TableBeyondEnd;
    }
    // No image file name carries the type code of an entry without images;
    // an empty marker file keeps it for the rebuild.
    if (planned.records == 0 && e.typeCode != 0) planned.markerName = gdgTypeCodeMarkerName(e.typeCode);
  }
  return plan;
}

std::string gdgDamageText(const GdgIndexEntry& entry, const GdgPlannedEntry& planned) {
  switch (planned.damage) {
    case GdgEntryDamage::None:
      return "";
    case GdgEntryDamage::TableBeyondEnd:
      return "its table of " + std::to_string(entry.imageCount) + " images lies outside the file from image " +
             std::to_string(planned.records) + " on";
  }
  return "";
}

GdgPlannedImage planGdgImage(BinaryReader& in, const GdgIndexEntry& entry, uint64_t j) {
  const GdgImageRecord r = readGdgImageRecord(in, entry, j);
  return {gdgImageFileName(uint32_t(j), entry.typeCode),
          locateArchiveImage(r.width, r.height, r.pixelOffset, in.length())};
}

}  // namespace torvek
