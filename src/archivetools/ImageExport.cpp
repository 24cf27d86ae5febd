#include "archivetools/ImageExport.h"

#include "archivetools/TgaFile.h"
#include "core/Cp1252.h"
#include "core/SafeSave.h"

namespace torvek {

bool imageFitsInFile(int32_t width, int32_t height, int32_t offset, uint64_t fileLength) {
  if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) return false;
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * 2;
  if (bytes == 0) return true;
  return offset >= 0 && uint64_t(offset) + bytes <= fileLength;
}

bool exportTgaImage(const std::string& path, BinaryReader& archive, uint64_t offset, uint16_t width,
                    uint16_t height, bool bottomUp, PixelCopier& copier, std::string& error) {
  // Extractions write thousands of files they can make again: the run syncs
  // once at its end instead of waiting on every file.
  SafeSave out(path, SyncMode::Deferred);
  const auto header = tgaHeaderAsWritten(width, height, !bottomUp);
  out.write(header.data(), header.size());
  const uint64_t rowBytes = uint64_t{width} * 2;
  const bool copied = bottomUp ? copier.copyRowsReversed(archive, offset, rowBytes, height, out)
                               : copier.copy(archive, offset, rowBytes * height, out);
  if (!copied && out.ok()) {
    // The archive ended early: it changed after it was checked.
    out.discard();
    error = "the archive ended early";
    return false;
  }
  if (!out.commit()) {
    error = out.error();
    return false;
  }
  return true;
}

void ExportFailures::add(const std::string& name, const std::string& error) {
  if (count++ == 0) {
    firstName = name;
    firstError = error;
  }
}

std::string ExportFailures::message(const std::string& routine, int total) const {
  return "Error (" + routine + "): " + std::to_string(count) + " of " + std::to_string(total) +
         " files could not be written; the first: " + cp1252ToUtf8(firstName) + " (" + firstError + ").";
}

}  // namespace torvek
