#pragma once
// Taking scanned TGA files into an archive being built: the pixels, and what
// both builders say when a file or the archive lets them down.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archivetools/PixelCopy.h"
#include "archivetools/TgaFile.h"
#include "files/SafeSave.h"

namespace torvek {

// Checks that the header at the start of in is still the one the scan
// measured and that in holds all the pixels, and appends exactly
// scan.header.pixelBytes() bytes to out, top row first.
bool copyTgaPixels(BinaryReader& in, const TgaScan& scan, PixelCopier& copier, std::string& out);

// A rebuild's one look at a TGA file: opens it once, reads its header (a
// small file whole, in the same read) and scans it. When out is given, the
// file can be used and its pixels leave out no larger than an archive may
// be, it writes exactly scan.header.pixelBytes() bytes of pixels to out, top
// row first: from what was read of a small file; else rows stored so are
// copied by the system from file to file, bottom-up rows read in chunks and
// turned round. buffer is kept between calls.
struct TgaTake {
  TgaScan scan;
  bool written = false;  // the pixels are in out
};
TgaTake takeTgaFile(const std::string& path, std::vector<char>& buffer, SafeSave* out);
// The pixels of a usable file whose bytes (from its start) fileBytes holds,
// top row first.
void appendTgaPixels(const char* fileBytes, const TgaHeader& header, std::string& out);

// The first file of a scan that is not 16-bit and the first that cannot be
// used otherwise (unreadable or too short): only these are named.
struct TgaScanProblems {
  // The file's label as messages name it (its file system name) and its scan.
  std::optional<std::pair<std::string, TgaScan>> refused;
  std::optional<std::pair<std::string, TgaScan>> broken;

  void note(const std::string& label, const TgaScan& scan);
  // "one or more images are not in 16-bit encoded: file ... Operation stopped."
  std::string refusedText() const;
  // "X: <why it cannot be read>. Operation stopped." or the too-short text.
  std::string brokenText() const;
};

// brokenText() for a file too short to hold a TGA header (an empty one above
// all), which its length alone shows: a rebuild tells it before it asks for
// the archive's name, from the length the folder's listing measured. "" when
// the file is longer. label: as for note().
std::string tgaTooShortText(const std::string& label, uint64_t length);

// "cannot write file X: why. Operation stopped.", after a failed commit,
// with the set-id bits the system cleared all the same
// (clearedBitsAfterFailure).
std::string archiveWriteFailedText(const std::string& target, const SafeSave& out);
// Offsets are Int32: the refusal of images that need more.
std::string archiveTooLargeText();

}  // namespace torvek
