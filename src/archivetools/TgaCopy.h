#pragma once
// Taking scanned TGA files into an archive being built: the pixels, and what
// both builders say when a file or the archive lets them down.

#include <optional>
#include <string>
#include <utility>

#include "archivetools/PixelCopy.h"
#include "archivetools/TgaFile.h"
#include "core/SafeSave.h"

namespace torvek {

// Reopens the file, checks that its header is still the one the scan
// measured and that it still holds all the pixels, and writes exactly
// scan.header.pixelBytes() bytes to out, top row first. False when the file
// changed or vanished since the scan, or out failed (see out.ok()).
bool copyTgaPixels(const std::string& path, const TgaScan& scan, PixelCopier& copier, SafeSave& out);
// The same from the file's bytes in in, to memory.
bool copyTgaPixels(BinaryReader& in, const TgaScan& scan, PixelCopier& copier, std::string& out);

// The first file of a scan that is not 16-bit and the first that cannot be
// used otherwise (unreadable or too short): only these are named.
struct TgaScanProblems {
  // The file's label as messages name it (its file system name) and its scan.
  std::optional<std::pair<std::string, TgaScan>> refused;
  std::optional<std::pair<std::string, TgaScan>> broken;

  void note(const std::string& label, const TgaScan& scan);
  // "one or more images are not in 16-bit encoded: file ... Operation stopped."
  std::string refusedText() const;
  // "file X cannot be read. Operation stopped." or the too-short text.
  std::string brokenText() const;
};

// Gives up the archive out writes to target after copyTgaPixels failed:
// nothing is left at target. The text names the archive when writing it
// failed, else the TGA file (label, a file system name) that changed or vanished
// since the scan.
std::string abandonArchive(SafeSave& out, const std::string& target, const std::string& label);
// "cannot write file X: why. Operation stopped.", after a failed commit.
std::string archiveWriteFailedText(const std::string& target, const SafeSave& out);
// Offsets are Int32: the refusal of images that need more.
std::string archiveTooLargeText();

}  // namespace torvek
