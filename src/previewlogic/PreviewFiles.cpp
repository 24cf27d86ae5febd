/*
 * Decides by file name alone whether a dropped file can become the backdrop.
 */
#include "previewlogic/PreviewFiles.h"

#include <filesystem>

#include "core/FileTypes.h"

namespace torvek {

bool droppableBackdropFile(const std::string& path) {
  const FileType* types[] = {FileTypes::PICTGraphicsFile(), FileTypes::TARGAGraphicsFile(),
                             FileTypes::BMPGraphicsFile(), FileTypes::JPEGGraphicsFile(),
                             FileTypes::PNGGraphicsFile()};
  std::string joined;
  for (const FileType* type : types) {
    // One type not set up makes any file droppable; otherwise the joined filter starts from the
    // first type's name.
    if (!type) return true;
    joined = joined.empty() ? type->Name : joinFileTypes(joined, *type);
  }
  return fileNameMatchesTypes(std::filesystem::path(path).filename().string(), joined);
}

}  // namespace torvek
