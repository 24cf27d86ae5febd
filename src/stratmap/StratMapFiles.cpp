#include "stratmap/StratMapFiles.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/SafeSave.h"
#include "stratmap/ListSorting.h"
#include "stratmap/StratMapWriter.h"

namespace torvek {
namespace {

namespace fs = std::filesystem;

StratMapReadResult failure(std::string message) {
  StratMapReadResult result;
  result.error = StratMapError{std::move(message), {}};
  return result;
}

}  // namespace

StratMapReadResult readStratMapFile(const std::string& fileOrFolder, int32_t startVersion,
                                    const Settings& s) {
  std::error_code ec;
  fs::path path(fileOrFolder);
  std::string name = path.filename().string();
  if (fs::is_directory(path, ec)) {
    name = s.gSyntaxFileNameStratMap;
    path /= name;
  }
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return failure("File not found: '" + name + "'.");
  // Only regular files: a FIFO or a device could keep the reader waiting.
  if (!fs::is_regular_file(status) || ::access(path.c_str(), R_OK) != 0)
    return failure("Access(2) denied to '" + name + "'.");
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return failure("Access(3) denied to '" + name + "'.");
  if (size > kStratMapMaxFileBytes) return failure("File too large: '" + name + "'.");
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("Access(3) denied to '" + name + "'.");
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<uintmax_t>(in.gcount()) != size) return failure("Access(3) denied to '" + name + "'.");
  if (bytes.empty()) return failure("Empty file: '" + name + "'.");
  StratMapReadResult result = readStratMap(bytes, startVersion, name, s);
  if (result.document) result.document->setPath(fs::absolute(path, ec).lexically_normal().string());
  return result;
}

FileDialogRequest stratMapImportRequest(const Settings& s) {
  return FileDialogRequest{.title = "Select an external " + s.gSyntaxFileNameStratMap + " file for import",
                           .filter = "special/TXT;any file",
                           .suggestedName = s.gSyntaxFileNameStratMap};
}

FileDialogRequest stratMapSaveRequest(const Settings& s) {
  const std::string title = "Save " + s.gSyntaxFileNameStratMap + "-file to new destination";
  return FileDialogRequest{
      .title = title, .prompt = title, .filter = "text", .suggestedName = s.gSyntaxFileNameStratMap};
}

std::optional<StratMapError> StratMapDocument::load(const std::string& fileOrFolder) {
  StratMapReadResult read = readStratMapFile(fileOrFolder, version_);
  if (read.error) return read.error;
  // The box follows the version only when the file told the version.
  if (!read.versionDecided) read.document->setAutoSort(autoSort_);
  adopt(*read.document);
  return std::nullopt;
}

std::optional<StratMapError> StratMapDocument::save(const std::string& path) {
  prepareForSave(*this);
  StratMapEncoding file = encodeStratMap(*this);
  if (file.error) return file.error;
  std::string why;
  if (!saveFileSafely(path, file.bytes, &why))
    return StratMapError{"Failed to create " + fs::path(path).filename().string() + ". Nothing was saved.",
                         why};
  setPath(path);
  MarkChanged(false);
  return std::nullopt;
}

}  // namespace torvek
