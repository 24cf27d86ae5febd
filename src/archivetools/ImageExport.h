#pragma once
// Writing one archive image as a TGA file of its own, what an archive holds
// of an image, and the one message with which an extraction ends when
// something went wrong.

#include <cstdint>
#include <string>
#include <vector>

#include "archivetools/PixelCopy.h"
#include "core/BinaryStream.h"
#include "files/SaveTarget.h"

namespace torvek {

// One image as an index entry or image record describes it, and what of its
// pixels the archive holds.
struct ArchiveImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t offset = 0;
  // Pixel bytes from offset on that the file holds, whole pixels only, at
  // most the image's own size; 0 when the offset lies outside the file or
  // the size cannot stand in a TGA header.
  uint64_t bytesInFile = 0;
  // All width x height pixels lie in the file and the size fits a TGA
  // header. An image without pixels is intact wherever its offset points.
  bool intact = true;
};
ArchiveImage locateArchiveImage(int32_t width, int32_t height, int32_t offset, uint64_t fileLength);
// "2 x 2 pixels at offset 116"
std::string imagePlaceText(const ArchiveImage& image);

// Writes the TGA header (the low 16 bits of width and height) and the pixels
// the archive holds to target (judged already, saveTargetOf) through safe
// save: the whole image when intact,
// else as much as the file has, so a damaged image gives a header-only or a
// short file. bottomUp turns the rows round and says so in the header (a
// damaged image then gets the header alone). On failure nothing is left at
// its path and error says why.
bool exportTgaImage(SaveTarget target, BinaryReader& archive, const ArchiveImage& image, bool bottomUp,
                    PixelCopier& copier, std::string& error);

// What went wrong in an extraction. It goes on after a damaged entry or a
// file it could not write, and says everything in one message at the end:
// the damaged entries by name, how many of the archive's entries could not
// be written whole, naming the first file or folder that failed, and the
// files it may not replace (read-only ones, another user's), each with the
// reason, left as they were.
class ExtractionReport {
 public:
  // entry: "entry 3 (NAME)"; what: why it is damaged.
  void addDamaged(const std::string& entry, const std::string& what);
  // entry: the index entry whose file or folder failed; name: that file's or
  // folder's name as the file system has it.
  void addFailure(int32_t entry, const std::string& name, const std::string& error);
  // True, with the file and the reason noted, when target is a file this
  // user may not write or a read-only one (readOnlyRefusal): an extraction
  // replaces none, as no save of the
  // program does, also when the superuser could. Asking for each of them
  // could mean a question for every file of the archive, so the run goes on
  // and the closing message names them all. The save that follows takes the
  // same target, so the file is looked at once. name: as for addFailure.
  bool keptReadOnly(const SaveTarget& target, const std::string& name);

  bool empty() const { return damaged_ == 0 && failedEntries_ == 0 && readOnly_ == 0; }
  // "Warning (routine): ARCHIVE: ..." when entries were damaged, "Error
  // (routine): ARCHIVE: ..." when a file could not be written or was kept as
  // one it may not replace; "" when all went well. archiveName: the archive's file name.
  std::string message(const std::string& routine, const std::string& archiveName, int32_t entries) const;

 private:
  int damaged_ = 0;
  std::vector<std::string> damagedNamed_;  // the first few, in archive order
  int failedEntries_ = 0;
  int32_t lastFailedEntry_ = -1;
  std::string firstFailure_;
  int readOnly_ = 0;
  std::vector<std::string> readOnlyNamed_;  // the first few, in archive order
};

}  // namespace torvek
