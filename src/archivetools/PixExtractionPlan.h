#pragma once
// What a CCImages extraction will write, worked out from the archive's index
// before a file is made: one file name per entry and what the archive holds
// of its image. The extraction only carries the plan out, so everything a
// hostile index can steer (names, counts, offsets) is decided here, in
// memory, where it can be checked.

#include <cstdint>
#include <string>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ImageExport.h"
#include "archivetools/PixArchive.h"

namespace torvek {

// Why an entry is damaged.
enum class PixEntryDamage : uint8_t {
  None,
  PixelsOutside,  // its pixels do not fit in the file
};

// The file made for one index entry. Kept small, as an archive has up to
// 1500 of them: the entry itself stays in the plan's index, and the text
// that only a damaged entry needs is made when it is shown.
struct PixPlannedFile {
  // "<base>.tga": one name inside the output folder, never a path.
  std::string fileName;
  ArchiveImage image;
  PixEntryDamage damage = PixEntryDamage::None;
};

// Why the entry is damaged, for the closing message ("" when it is not).
std::string pixDamageText(const PixPlannedFile& file);

struct PixExtractionPlan {
  // The index entries as read, and the file made of each: both in index
  // order.
  std::vector<PixIndexEntry> index;
  std::vector<PixPlannedFile> files;
};

// index.error must be None: the index lies whole in the file.
PixExtractionPlan planPixExtraction(const ArchiveIndex& index);

}  // namespace torvek
