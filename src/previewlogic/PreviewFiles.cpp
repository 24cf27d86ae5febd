#include "previewlogic/PreviewFiles.h"

#include <unistd.h>

#include <filesystem>

#include "core/FileTypes.h"

namespace torvek {

bool readableRegularFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), R_OK) == 0;
}

bool droppableBackdropFile(const std::string& path) {
  const FileType* types[] = {FileTypes::PICTGraphicsFile(), FileTypes::TARGAGraphicsFile(),
                             FileTypes::BMPGraphicsFile(), FileTypes::JPEGGraphicsFile(),
                             FileTypes::PNGGraphicsFile()};
  std::string joined;
  for (const FileType* type : types) {
    if (!type) return true;
    joined = joined.empty() ? type->Name : joinFileTypes(joined, *type);
  }
  return fileNameMatchesTypes(std::filesystem::path(path).filename().string(), joined);
}

}  // namespace torvek
