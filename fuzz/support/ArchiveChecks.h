#pragma once
// Property checks the archive targets share: names that come from an
// archive stay inside the output folder, and an image written as the tools'
// TGA file comes back through the builders' TGA reader unchanged; and the
// limits those targets keep to.

#include <cstdint>
#include <string>
#include <string_view>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ImageExport.h"
#include "core/BinaryStream.h"
#include "support/FuzzSupport.h"

namespace torvek::fuzz {

// Besides the file's own bytes, the index and plan of up to 1500 entries.
constexpr AllocationBound kArchiveBound{8, uint64_t(kMaxArchiveEntries) * 1024};

// Images whose pixels are carried through a TGA file per input: enough to
// cover every kind of image, few enough to keep the target fast.
constexpr int kImagesRoundTripped = 16;

// The tools' own TGA file of width x height pixels stored in the row order
// given.
std::string tgaOf(int32_t width, int32_t height, bool topRowFirst, const std::string& pixels);

// What a builder takes from a TGA file's bytes, checked to be taken at
// width x height.
std::string builderPixels(const std::string& file, int32_t width, int32_t height);

// A name the extraction gives a file or folder: one non-empty component
// with no separator, no control byte and no way up ("." or ".."), short
// enough for any file system, valid UTF-8, and, joined to an output folder,
// a path whose parent is that folder.
void checkNameInFolder(std::string_view name);

// An archive image as located: never more than the file holds or the image
// needs, and intact only when all of it is there.
void checkArchiveImage(const ArchiveImage& image, uint64_t fileLength);

// Writes the image as the extraction does (top row first, and bottom row
// first), then reads each file back as a builder does: the same size and the
// same pixel bytes, in stored order.
void checkImageRoundTrip(BinaryReader& archive, const ArchiveImage& image);

}  // namespace torvek::fuzz
