#pragma once
// Property checks the archive targets share: names that come from an
// archive stay inside the output folder, and an image written as the tools'
// TGA file comes back through the builders' TGA reader unchanged.

#include <cstdint>
#include <string>
#include <string_view>

#include "archivetools/ImageExport.h"
#include "core/BinaryStream.h"

namespace torvek::fuzz {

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
