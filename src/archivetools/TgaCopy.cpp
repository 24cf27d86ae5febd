#include "archivetools/TgaCopy.h"

#include <algorithm>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/FolderListing.h"
#include "archivetools/ProblemSentences.h"
#include "core/BinaryStream.h"
#include "core/UiSeam.h"
#include "files/RegularFile.h"
#include "files/SaveMessages.h"

namespace torvek {

namespace {

template <typename Sink>
bool copyPixels(BinaryReader& in, const TgaScan& scan, PixelCopier& copier, Sink& out) {
  const TgaHeader& h = scan.header;
  if (in.length() < h.pixelStart() + h.pixelBytes()) return false;
  unsigned char bytes[kTgaHeaderSize];
  in.seek(0);
  if (!in.readInto(bytes, kTgaHeaderSize) || !(TgaHeader::parse(bytes) == h)) return false;
  if (h.topRowFirst()) return copier.copy(in, h.pixelStart(), h.pixelBytes(), out);
  return copier.copyRowsReversed(in, h.pixelStart(), h.rowBytes(), h.height, out);
}

// Bottom-up rows are turned round this many bytes of rows at a time.
constexpr uint64_t kChunk = 1u << 20;
// A file up to this size is read whole, header and pixels in one read, and
// its pixels go through the archive's buffer: for the many small files of a
// ScrnGadg folder that costs fewer calls than a copy by the system, which
// pays for larger ones.
constexpr uint64_t kWholeFileBytes = 64u << 10;
// Between copies of this many bytes the event loop gets a turn.
constexpr uint64_t kCopyChunk = 16u << 20;

bool put(SafeSave& out, const char* bytes, uint64_t size) { return out.write(bytes, static_cast<size_t>(size)); }
bool put(std::string& out, const char* bytes, uint64_t size) {
  out.append(bytes, static_cast<size_t>(size));
  return true;
}

template <typename Sink>
bool putPixels(const char* fileBytes, const TgaHeader& h, Sink& out) {
  const char* pixels = fileBytes + h.pixelStart();
  if (h.topRowFirst()) return put(out, pixels, h.pixelBytes());
  for (uint64_t r = h.height; r-- > 0;) {
    if (!put(out, pixels + r * h.rowBytes(), h.rowBytes())) return false;
  }
  return true;
}

char* room(std::vector<char>& buffer, uint64_t size) {
  if (buffer.size() < size) buffer.resize(static_cast<size_t>(size));
  return buffer.data();
}

// The rows of a file stored top row first, as they are, copied by the system
// from file to file.
bool storedRows(RegularFile& file, const TgaHeader& h, SafeSave& out) {
  for (uint64_t done = 0; done < h.pixelBytes();) {
    const uint64_t size = std::min(kCopyChunk, h.pixelBytes() - done);
    if (!out.writeFrom(file, h.pixelStart() + done, size)) return false;
    done += size;
    if (done < h.pixelBytes()) ui().yieldTurn();
  }
  return true;
}

// The rows of a bottom-up file, read a chunk of rows at a time and turned
// round.
bool reversedRows(RegularFile& file, const TgaHeader& h, std::vector<char>& buffer, SafeSave& out) {
  const uint64_t rowBytes = h.rowBytes();
  const uint64_t rowsPerChunk = std::max<uint64_t>(1, kChunk / std::max<uint64_t>(rowBytes, 1));
  for (uint64_t done = 0; done < h.height;) {
    const uint64_t rows = std::min<uint64_t>(rowsPerChunk, h.height - done);
    // The rows above the last ones taken, from the end of the stored rows.
    const uint64_t firstStored = h.height - done - rows;
    char* chunk = room(buffer, rows * rowBytes);
    if (!file.readAt(h.pixelStart() + firstStored * rowBytes, chunk, static_cast<size_t>(rows * rowBytes))) {
      return false;
    }
    for (uint64_t r = rows; r-- > 0;) {
      if (!put(out, chunk + r * rowBytes, rowBytes)) return false;
    }
    done += rows;
    ui().yieldTurn();
  }
  return true;
}

}  // namespace

TgaTake takeTgaFile(const std::string& path, std::vector<char>& buffer, SafeSave* out) {
  TgaTake take;
  auto file = RegularFile::open(path, &take.scan.problem);
  if (!file) return take;
  const uint64_t length = file->size();
  // Only a file that is written is read whole; otherwise its header does.
  const bool whole = out && length <= kWholeFileBytes;
  const uint64_t first = whole ? length : kTgaHeaderSize;
  char* bytes = room(buffer, std::max(first, kTgaHeaderSize));
  if (!file->readAt(0, bytes, static_cast<size_t>(std::min(first, length)))) return take;
  take.scan = scanTgaHeader(reinterpret_cast<const unsigned char*>(bytes), length);
  const TgaHeader& h = take.scan.header;
  // Pixels past the largest archive are not written: the plan refuses them.
  if (take.scan.result != TgaScan::Result::Ok || !out || out->size() + h.pixelBytes() > kMostArchiveBytes) return take;
  if (whole) {
    take.written = putPixels(bytes, h, *out);
  } else {
    take.written = h.topRowFirst() ? storedRows(*file, h, *out) : reversedRows(*file, h, buffer, *out);
  }
  // A file that ends before its length said: it shrank while it was read.
  if (!take.written && out->ok()) take.scan.result = TgaScan::Result::Unreadable;
  return take;
}

void appendTgaPixels(const char* fileBytes, const TgaHeader& header, std::string& out) {
  putPixels(fileBytes, header, out);
}

bool copyTgaPixels(BinaryReader& in, const TgaScan& scan, PixelCopier& copier, std::string& out) {
  return copyPixels(in, scan, copier, out);
}

void TgaScanProblems::note(const std::string& label, const TgaScan& scan) {
  if (scan.result == TgaScan::Result::Not16Bit && !refused) refused.emplace(label, scan);
  if ((scan.result == TgaScan::Result::Unreadable || scan.result == TgaScan::Result::TooShort) && !broken) {
    broken.emplace(label, scan);
  }
}

std::string TgaScanProblems::refusedText() const {
  const TgaHeader& h = refused->second.header;
  return "one or more images are not in 16-bit encoded: file " + refused->first + " is a " + tgaEncodingText(h) +
         ". Operation stopped.";
}

std::string TgaScanProblems::brokenText() const {
  const std::string& name = broken->first;
  const TgaScan& scan = broken->second;
  if (scan.result == TgaScan::Result::TooShort) {
    // A file that holds its header but not all of its pixels says so.
    const bool header = scan.fileLength < kTgaHeaderSize;
    const uint64_t needed = header ? kTgaHeaderSize : scan.header.pixelStart() + scan.header.pixelBytes();
    return "file " + name + " is too short for its " + (header ? "header" : "pixel data") + ": " +
           std::to_string(needed) + " bytes expected, but " + std::to_string(scan.fileLength) +
           " found. Operation stopped.";
  }
  return fileProblemSentence(name, scan.problem) + " Operation stopped.";
}

std::string tgaTooShortText(const std::string& label, uint64_t length) {
  if (length >= kTgaHeaderSize) return "";
  // Too short for the header, which is therefore not read.
  TgaScanProblems problems;
  problems.note(label, scanTgaHeader(nullptr, length));
  return problems.brokenText();
}

std::string archiveWriteFailedText(const std::string& target, const SafeSave& out) {
  return "cannot write file " + fileNameOfPath(target) + ": " + out.error() + ". Operation stopped." +
         clearedBitsAfterFailure(out.clearedBits());
}

std::string archiveTooLargeText() {
  return "the images need more than " + std::to_string(kMostArchiveBytes) +
         " bytes, more than one archive can hold. Operation stopped.";
}

}  // namespace torvek
