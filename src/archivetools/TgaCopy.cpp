#include "archivetools/TgaCopy.h"

#include <climits>

#include "archivetools/FolderListing.h"
#include "core/BinaryStream.h"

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

}  // namespace

bool copyTgaPixels(const std::string& path, const TgaScan& scan, PixelCopier& copier, SafeSave& out) {
  auto in = BinaryReader::openFile(path);
  return in && copyPixels(*in, scan, copier, out);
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
    const uint64_t needed =
        scan.fileLength < kTgaHeaderSize ? kTgaHeaderSize : scan.header.pixelStart() + scan.header.pixelBytes();
    return "file " + name + " is too short for its header: " + std::to_string(needed) + " bytes expected, but " +
           std::to_string(scan.fileLength) + " found. Operation stopped.";
  }
  return "file " + name + " cannot be read. Operation stopped.";
}

std::string abandonArchive(SafeSave& out, const std::string& target, const std::string& label) {
  // The index already counts on every byte the scan measured: a file that no
  // longer gives them spoils the archive, so none is left.
  const std::string text = out.ok() ? "file " + label +
                                          " changed or vanished while the archive was built. Operation stopped."
                                    : archiveWriteFailedText(target, out);
  out.discard();
  return text;
}

std::string archiveWriteFailedText(const std::string& target, const SafeSave& out) {
  return "cannot write file " + fileNameOfPath(target) + ": " + out.error() +
         ". Operation stopped.";
}

std::string archiveTooLargeText() {
  return "the images need more than " + std::to_string(INT32_MAX) +
         " bytes, more than one archive can hold. Operation stopped.";
}

}  // namespace torvek
