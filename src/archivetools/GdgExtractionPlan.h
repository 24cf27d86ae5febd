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

// Why an index entry or its table is damaged; a damaged image is found when
// its record is read.
enum class GdgEntryDamage : uint8_t {
  None,
  TableBeyondEnd,  // some of its image records lie beyond the end of the file
};

// What the extraction makes of one index entry. Kept small, as an archive
// has up to 1500 of them: the entry itself stays in the plan's index, and
// the text that only a damaged entry needs is made when it is shown.
struct GdgPlannedEntry {
  // One name inside the output folder, never a path.
  std::string folderName;
  // The empty file that keeps the type code of an entry without images; ""
  // when none is needed.
  std::string markerName;
  // The image records that lie in the file: one TGA file each.
  uint64_t records = 0;
  // 2, 3, ... for an entry whose name repeats the one before (the user is
  // warned); 0 otherwise.
  int repeat = 0;
  // A nameless entry without the index in front has no folder name at all,
  // and is left out.
  bool skipped = false;
  GdgEntryDamage damage = GdgEntryDamage::None;
};

// Why the entry is damaged, for the closing message ("" when it is not).
std::string gdgDamageText(const GdgIndexEntry& entry, const GdgPlannedEntry& planned);

struct GdgExtractionPlan {
  // Tables that overlap without being shared: the archive is refused whole.
  bool tablesOverlap = false;
  // The index entries as read, and what becomes of each: both in index order.
  std::vector<GdgIndexEntry> index;
  std::vector<GdgPlannedEntry> entries;
};

// index.error must be None: the index lies whole in the file.
GdgExtractionPlan planGdgExtraction(const ArchiveIndex& index, bool withIndex);

struct GdgPlannedImage {
  std::string fileName;  // "Img000-9.tga": a name inside the entry's folder
  ArchiveImage image;
};
// Image j of an entry (j below its records): its record read from in.
GdgPlannedImage planGdgImage(BinaryReader& in, const GdgIndexEntry& entry, uint64_t j);

}  // namespace torvek
