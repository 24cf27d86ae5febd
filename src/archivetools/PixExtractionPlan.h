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

struct PixPlannedFile {
  PixIndexEntry entry;
  // "<base>.tga": one name inside the output folder, never a path.
  std::string fileName;
  ArchiveImage image;
  // Why the entry is damaged ("" when it is not), for the closing message.
  std::string damage;
};

// One file per index entry, in index order; index.error must be None.
std::vector<PixPlannedFile> planPixExtraction(const ArchiveIndex& index);

}  // namespace torvek
