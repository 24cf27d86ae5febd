#include "archivetools/ImageExport.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "archivetools/TgaFile.h"
#include "core/RoutineMessage.h"
#include "files/SafeSave.h"
#include "files/WriteRefusal.h"

namespace torvek {
namespace {
// A message box names at most this many damaged entries, and as many
// files it may not replace.
constexpr size_t kDamagedNamed = 10;

// "A; B; C", and "; and N more" for those beyond the named.
std::string namedList(const std::vector<std::string>& named, int count) {
  std::string text;
  for (size_t i = 0; i < named.size(); ++i) {
    if (i > 0) text += "; ";
    text += named[i];
  }
  if (count > static_cast<int>(named.size())) {
    text += "; and " + std::to_string(count - static_cast<int>(named.size())) + " more";
  }
  return text;
}
}  // namespace

ArchiveImage locateArchiveImage(int32_t width, int32_t height, int32_t offset, uint64_t fileLength) {
  ArchiveImage image{width, height, offset, 0, true};
  if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) {
    image.intact = false;
    return image;
  }
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * 2;
  if (bytes == 0) return image;
  if (offset < 0 || uint64_t(offset) >= fileLength) {
    image.intact = false;
    return image;
  }
  const uint64_t available = (fileLength - uint64_t(offset)) & ~uint64_t{1};
  image.bytesInFile = std::min(bytes, available);
  image.intact = image.bytesInFile == bytes;
  return image;
}

std::string imagePlaceText(const ArchiveImage& image) {
  return std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels at offset " +
         std::to_string(image.offset);
}

bool exportTgaImage(SaveTarget target, BinaryReader& archive, const ArchiveImage& image, bool bottomUp,
                    PixelCopier& copier, std::string& error) {
  // The files can be made again from the archive at any time, so none is
  // flushed to disk: a crash right after the run may lose some of them, and
  // the run then only needs to be repeated.
  SafeSave out(std::move(target), SyncMode::Deferred);
  const auto width = static_cast<uint16_t>(image.width);
  const auto height = static_cast<uint16_t>(image.height);
  const auto header = tgaHeaderAsWritten(width, height, !bottomUp);
  out.write(header.data(), header.size());
  bool copied = true;
  if (image.intact && bottomUp) {
    copied = copier.copyRowsReversed(archive, uint64_t(image.offset), uint64_t{width} * 2, height, out);
  } else if (!bottomUp) {
    copied = copier.copy(archive, uint64_t(image.offset), image.bytesInFile, out);
  }
  if (!copied && out.ok()) {
    // The archive ended early: it changed after it was measured.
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

void ExtractionReport::addDamaged(const std::string& entry, const std::string& what) {
  if (damagedNamed_.size() < kDamagedNamed) damagedNamed_.push_back(entry + ": " + what);
  ++damaged_;
}

bool ExtractionReport::keptReadOnly(const SaveTarget& target, const std::string& name) {
  const std::optional<std::string> refusal = readOnlyRefusal(target);
  if (!refusal) return false;
  if (readOnlyNamed_.size() < kDamagedNamed) readOnlyNamed_.push_back(name + " (" + *refusal + ")");
  ++readOnly_;
  return true;
}

void ExtractionReport::addFailure(int32_t entry, const std::string& name, const std::string& error) {
  if (failedEntries_ == 0) firstFailure_ = name + " (" + error + ")";
  // Entries are written in index order: an entry's failures come together.
  if (entry != lastFailedEntry_) ++failedEntries_;
  lastFailedEntry_ = entry;
}

std::string ExtractionReport::message(const std::string& routine, const std::string& archiveName,
                                      int32_t entries) const {
  if (empty()) return "";
  std::string text;
  if (damaged_ > 0) {
    text = std::to_string(damaged_) + " of " + std::to_string(entries) +
           " entries are damaged; their files hold only what the archive holds of them: " +
           namedList(damagedNamed_, damaged_) + ".";
  }
  if (failedEntries_ > 0) {
    if (!text.empty()) text += " ";
    text += std::to_string(failedEntries_) + " of " + std::to_string(entries) +
            " entries could not be written; the first: " + firstFailure_ + ".";
  }
  if (readOnly_ > 0) {
    if (!text.empty()) text += " ";
    text += readOnly_ == 1 ? "1 existing file may not be replaced and was kept: "
                           : std::to_string(readOnly_) + " existing files may not be replaced and were kept: ";
    text += namedList(readOnlyNamed_, readOnly_) + ".";
  }
  if (failedEntries_ > 0 || readOnly_ > 0) return routineError(routine, archiveName + ": " + text);
  return routineWarning(routine, archiveName + ": " + text);
}

}  // namespace torvek
