#pragma once
// What a ScrnGadg extraction will make, worked out from the archive's index
// before a folder is created: one folder name per entry, how many image files
// it gets and whether the entry is damaged. The extraction only carries the
// plan out, so everything a hostile index can steer (names, counts, offsets)
// is decided here, in memory, where it can be checked.

#include <cstdint>
#include <string>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/ImageExport.h"
#include "core/BinaryStream.h"

namespace torvek {

struct GdgPlannedEntry {
  GdgIndexEntry entry;
  // A nameless entry without the index in front has no folder name at all,
  // and is left out.
  bool skipped = false;
  // One name inside the output folder, never a path.
  std::string folderName;
  // 2, 3, ... for an entry whose name repeats the one before (the user is
  // warned); 0 otherwise.
  int repeat = 0;
  // The image records that lie in the file: one TGA file each.
  uint64_t records = 0;
  // Why the index entry or its table is damaged ("" when they are not); a
  // damaged image is found when its record is read.
  std::string damage;
  // The empty file that keeps the type code of an entry without images; ""
  // when none is needed.
  std::string markerName;
};

struct GdgExtractionPlan {
  // Tables that overlap without being shared: the archive is refused whole.
  bool tablesOverlap = false;
  // One per index entry, in index order.
  std::vector<GdgPlannedEntry> entries;
};

// index.error must be None.
GdgExtractionPlan planGdgExtraction(const ArchiveIndex& index, bool withIndex);

struct GdgPlannedImage {
  std::string fileName;  // "Img000-9.tga": a name inside the entry's folder
  ArchiveImage image;
};
// Image j of an entry (j below its records): its record read from in.
GdgPlannedImage planGdgImage(BinaryReader& in, const GdgIndexEntry& entry, uint64_t j);

}  // namespace torvek
