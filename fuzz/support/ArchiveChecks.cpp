/*
 * Checks what the archive tools make of fuzzed input, and stops the run through FUZZ_CHECK on the
 * first break of a rule. tgaOf puts the tools' own written TGA header in front of raw pixels, and
 * builderPixels reads such a file back through scanTga and copyTgaPixels. checkImageRoundTrip
 * joins the two: it copies an intact image's pixels out of the archive, in stored order and with
 * rows reversed, and requires both files to read back as the stored pixels. checkNameInFolder and
 * checkArchiveImage bound a planned file name and an image's place and size in the archive.
 */
#include "support/ArchiveChecks.h"

#include "archivetools/FolderListing.h"
#include "archivetools/PixelCopy.h"
#include "archivetools/TgaCopy.h"
#include "archivetools/TgaFile.h"
#include "support/FuzzSupport.h"

namespace torvek::fuzz {

// Width and height are cut to 16 bits for the header, so callers keep both at or under 0xFFFF, as
// checkArchiveImage requires of intact images.
std::string tgaOf(int32_t width, int32_t height, bool topRowFirst, const std::string& pixels) {
  const auto header = tgaHeaderAsWritten(static_cast<uint16_t>(width), static_cast<uint16_t>(height), topRowFirst);
  return std::string(reinterpret_cast<const char*>(header.data()), header.size()) + pixels;
}

std::string builderPixels(const std::string& file, int32_t width, int32_t height) {
  // The file is scanned and copied from one reader, so copyTgaPixels continues from where scanTga
  // left it, with the scan's header.
  auto in = BinaryReader::fromBytes(file);
  const TgaScan scan = scanTga(*in);
  FUZZ_CHECK(scan.result == TgaScan::Result::Ok, "the builders refuse the tools' own TGA file");
  FUZZ_CHECK(scan.header.width == width && scan.header.height == height,
             "the builders read another size than the tools' own TGA file has");
  PixelCopier copier;
  std::string pixels;
  FUZZ_CHECK(copyTgaPixels(*in, scan, copier, pixels),
             "the builders cannot copy the pixels of the tools' own TGA file");
  return pixels;
}

// Each rule stops the run with the name shown in the message; the order puts the cheap byte rules
// before the UTF-8 and path checks.
void checkNameInFolder(std::string_view name) {
  FUZZ_CHECK(!name.empty(), "an empty name");
  FUZZ_CHECK(name != "." && name != "..", "a name that is the folder or its parent: " + shown(name));
  FUZZ_CHECK(name.size() <= 255, "a name longer than a file system takes: " + shown(name));
  for (unsigned char c : name) {
    FUZZ_CHECK(c != '/' && c >= 0x20 && c != 0x7F, "a separator or control byte in a name: " + shown(name));
  }
  FUZZ_CHECK(isUtf8(name), "a name that is not UTF-8: " + shown(name));
  // The path the extraction makes of it: the output folder, one separator,
  // the name, and nothing that leads elsewhere once the path is resolved.
  static const std::string folder = "/output/folder";
  const std::string joined = pathInFolder(folder, name);
  // For "a" the joined path must be "/output/folder/a": 14 + 1 + 1 = 16 bytes, the folder and one
  // slash in front, and no slash after them.
  FUZZ_CHECK(joined.size() == folder.size() + 1 + name.size() && joined.compare(0, folder.size() + 1, folder + "/") == 0 &&
                 joined.find('/', folder.size() + 1) == std::string::npos,
             "a name that leads out of the output folder: " + shown(name));
}

// An image with no bytes taken is only held to the even count and, if intact and not empty, to the
// full size rule. Any taken bytes must lie inside the file and come to at most two per pixel. An
// intact 3 by 2 image must take exactly 12.
void checkArchiveImage(const ArchiveImage& image, uint64_t fileLength) {
  FUZZ_CHECK(image.bytesInFile % 2 == 0, "half a pixel taken");
  if (image.bytesInFile > 0) {
    FUZZ_CHECK(image.offset >= 0 && uint64_t(image.offset) + image.bytesInFile <= fileLength,
               "pixels taken from beyond the file");
    FUZZ_CHECK(image.width > 0 && image.height > 0 &&
                   image.bytesInFile <= uint64_t(image.width) * uint64_t(image.height) * 2,
               "more pixels taken than the image has");
  }
  if (image.intact && image.width > 0 && image.height > 0) {
    FUZZ_CHECK(image.width <= 0xFFFF && image.height <= 0xFFFF, "an intact image too large for a TGA header");
    FUZZ_CHECK(image.bytesInFile == uint64_t(image.width) * uint64_t(image.height) * 2,
               "an intact image without all its pixels");
  }
}

void checkImageRoundTrip(BinaryReader& archive, const ArchiveImage& image) {
  // Images that are not intact or have no pixels are left out, since no whole TGA can be made of
  // them.
  if (!image.intact || image.width <= 0 || image.height <= 0) return;
  PixelCopier copier;
  std::string stored;
  FUZZ_CHECK(copier.copy(archive, uint64_t(image.offset), image.bytesInFile, stored), "an intact image cannot be copied");
  FUZZ_CHECK(stored.size() == image.bytesInFile, "copied another number of bytes");
  FUZZ_CHECK(builderPixels(tgaOf(image.width, image.height, true, stored), image.width, image.height) == stored,
             "pixels changed on the way back");

  std::string reversed;
  // Two bytes a pixel, so a width of 3 gives rows of 6 bytes.
  const uint64_t rowBytes = uint64_t(image.width) * 2;
  FUZZ_CHECK(copier.copyRowsReversed(archive, uint64_t(image.offset), rowBytes, uint64_t(image.height), reversed),
             "an intact image cannot be turned round");
  // The rows-reversed copy goes into a file marked bottom row first, so reading it must give back
  // the pixels in stored order.
  FUZZ_CHECK(builderPixels(tgaOf(image.width, image.height, false, reversed), image.width, image.height) == stored,
             "pixels of a bottom-up file changed on the way back");
}

}  // namespace torvek::fuzz
