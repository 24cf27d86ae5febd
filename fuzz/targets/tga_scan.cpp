// The TGA reader of the archive builders: a file is accepted only when it is
// 16-bit and holds all its pixels; the pixels taken are exactly the file's,
// top row first; the tools' own TGA file of them reads back the same; and the
// picture reader agrees on every pixel of a file the builders accept.

#include "archivetools/PixelCopy.h"
#include "archivetools/TgaCopy.h"
#include "archivetools/TgaFile.h"
#include "pictures/PictureLimits.h"
#include "pictures/TgaPicture.h"
#include "support/ArchiveChecks.h"
#include "support/FuzzSupport.h"
#include "support/PixelReference.h"

using namespace torvek;

namespace {

std::string rowsReversed(const std::string& pixels, uint64_t rowBytes, uint64_t rows) {
  std::string out;
  out.reserve(pixels.size());
  for (uint64_t r = rows; r-- > 0;) out.append(pixels, r * rowBytes, rowBytes);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  auto in = BinaryReader::fromBytes(bytes);
  TgaScan scan;
  std::string pixels;
  bool copied = false;
  {
    fuzz::AllocationMeter meter;
    scan = scanTga(*in);
    PixelCopier copier;
    if (scan.result == TgaScan::Result::Ok) copied = copyTgaPixels(*in, scan, copier, pixels);
    meter.check(size, {});
  }
  FUZZ_CHECK(scan.fileLength == size, "the file's length is misread");
  // The rebuilds' one read of a file: its first bytes and its length.
  unsigned char head[kTgaHeaderSize] = {};
  for (size_t i = 0; i < size && i < kTgaHeaderSize; ++i) head[i] = data[i];
  const TgaScan fromHeader = scanTgaHeader(head, size);
  FUZZ_CHECK(fromHeader.result == scan.result && fromHeader.header == scan.header,
             "the header alone is judged otherwise than the file");
  FUZZ_CHECK(scan.result != TgaScan::Result::Unreadable, "bytes in memory read as unreadable");
  const TgaHeader& h = scan.header;
  if (size < kTgaHeaderSize) {
    FUZZ_CHECK(scan.result == TgaScan::Result::TooShort, "a file shorter than its header is taken");
    return 0;
  }
  FUZZ_CHECK(h == TgaHeader::parse(reinterpret_cast<const unsigned char*>(bytes.data())), "the header is misread");
  const bool whole = h.pixelStart() + h.pixelBytes() <= size;
  switch (scan.result) {
    case TgaScan::Result::Ok: FUZZ_CHECK(h.is16Bit() && whole, "a file taken that cannot be used"); break;
    case TgaScan::Result::Not16Bit: FUZZ_CHECK(!h.is16Bit(), "a 16-bit file refused as another"); break;
    case TgaScan::Result::TooShort: FUZZ_CHECK(h.is16Bit() && !whole, "a whole file called too short"); break;
    case TgaScan::Result::Unreadable: break;
  }
  if (scan.result != TgaScan::Result::Ok) {
    FUZZ_CHECK(decodeTgaPicture(fuzz::spanOf(bytes)).status != TgaStatus::Ok,
               "the picture reader shows a file the builders refuse");
    return 0;
  }

  // The pixels, top row first.
  FUZZ_CHECK(copied, "the pixels of an accepted file cannot be copied");
  const std::string stored = bytes.substr(h.pixelStart(), h.pixelBytes());
  const std::string topDown = h.topRowFirst() ? stored : rowsReversed(stored, h.rowBytes(), h.height);
  FUZZ_CHECK(pixels == topDown, "the pixels taken are not the file's");
  std::string taken;
  appendTgaPixels(bytes.data(), h, taken);
  FUZZ_CHECK(taken == topDown, "the pixels taken from the file's bytes in memory are not the file's");

  // The tools' own files of those pixels, both row orders, read back the same.
  FUZZ_CHECK(fuzz::builderPixels(fuzz::tgaOf(h.width, h.height, true, pixels), h.width, h.height) == pixels,
             "a top-down TGA file of the pixels reads back otherwise");
  FUZZ_CHECK(fuzz::builderPixels(fuzz::tgaOf(h.width, h.height, false, rowsReversed(pixels, h.rowBytes(), h.height)),
                                 h.width, h.height) == pixels,
             "a bottom-up TGA file of the pixels reads back otherwise");

  // The picture reader agrees.
  const TgaPicture picture = decodeTgaPicture(fuzz::spanOf(bytes));
  if (!pictureSizeAllowed(h.width, h.height)) {
    FUZZ_CHECK(picture.status == TgaStatus::BadSize, "an oversized or empty picture is shown");
    return 0;
  }
  FUZZ_CHECK(picture.status == TgaStatus::Ok, "the picture reader refuses a file the builders take");
  for (size_t p = 0; p < size_t(h.width) * h.height; ++p) {
    FUZZ_CHECK(picture.picture.pixels[p] == fuzz::referencePixel(pixels, 2 * p, false, WhiteRule::WhiteRespecting),
               "pixel " + std::to_string(p) + " is shown otherwise than the builders take it");
  }
  return 0;
}
