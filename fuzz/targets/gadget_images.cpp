// The gadget loader's image decoding and the backdrop archive's readers:
// a gadget image is made only when its record, its size and all its pixels
// lie in the file, and then holds every pixel by the white rule; the
// CCImages index holds no more names than its count and its limit, all UTF-8;
// an entry chosen as the backdrop is taken only when its pixels lie in the
// file.
//
// The input's first bytes choose the table offset, the white rule and the
// backdrop entry; the rest is the archive.

#include "archivetools/GdgArchive.h"
#include "archivetools/PixArchive.h"
#include "gadgets/CCImagesIndex.h"
#include "gadgets/GadgetImage.h"
#include "pictures/PictureLimits.h"
#include "support/FuzzSupport.h"
#include "support/PixelReference.h"

using namespace torvek;

namespace {

void checkGadgetImage(const std::string& bytes, uint32_t tableOffset, WhiteRule rule) {
  auto in = BinaryReader::fromBytes(bytes);
  GadgetImageRead read;
  {
    fuzz::AllocationMeter meter;
    read = readGadgetImage(*in, tableOffset, rule, pixelGadgetImageDecoder());
    meter.check(bytes.size(), {});
  }
  const uint64_t length = bytes.size();
  GadgetImageError expected = GadgetImageError::None;
  int32_t width = 0, height = 0;
  uint64_t pixels = 0;
  if (uint64_t(tableOffset) + kGdgImageRecordSize > length) {
    expected = GadgetImageError::TableOutsideFile;
  } else {
    width = fuzz::int32At(bytes, tableOffset);
    height = fuzz::int32At(bytes, uint64_t(tableOffset) + 4);
    pixels = static_cast<uint32_t>(fuzz::int32At(bytes, uint64_t(tableOffset) + 12));
    if (!pictureSizeAllowed(width, height)) {
      expected = GadgetImageError::NoPicture;
    } else if (pixels >= length) {
      expected = GadgetImageError::PixelsOutsideFile;
    } else if (uint64_t(width) * uint64_t(height) * 2 > length - pixels) {
      expected = GadgetImageError::TooFewPixels;
    }
  }
  FUZZ_CHECK(read.error == expected, "gadget image verdict " + std::to_string(int(read.error)) + ", expected " +
                                         std::to_string(int(expected)));
  FUZZ_CHECK((read.image != nullptr) == (read.error == GadgetImageError::None), "an image with an error, or none");
  if (!read.image) return;
  const auto* image = dynamic_cast<const PixelGadgetImage*>(read.image.get());
  FUZZ_CHECK(image && image->width() == width && image->height() == height && image->pixels().valid(),
             "the image has another size than its record");
  for (size_t p = 0; p < size_t(width) * size_t(height); ++p) {
    FUZZ_CHECK(image->pixels().pixels[p] == fuzz::referencePixel(bytes, pixels + 2 * p, false, rule),
               "gadget pixel " + std::to_string(p) + " decoded otherwise");
  }
}

void checkCCImages(const std::string& bytes, int32_t entry) {
  auto in = BinaryReader::fromBytes(bytes);
  CCImagesIndexRead index;
  {
    fuzz::AllocationMeter meter;
    index = readCCImagesIndex(*in, "CCImages.pix");
    meter.check(bytes.size(), {8, uint64_t(kMaxCCImagesEntries) * 256});
  }
  if (index.adopted) {
    FUZZ_CHECK(index.entryCount >= 1 && index.entryCount <= kMaxCCImagesEntries, "an entry count beyond the limits");
    FUZZ_CHECK(index.names.size() == size_t(index.entryCount), "not one name per entry");
    for (const auto& name : index.names) FUZZ_CHECK(fuzz::isUtf8(name), "a name that is not UTF-8");
  } else {
    FUZZ_CHECK(index.names.empty(), "a refused index left names");
    FUZZ_CHECK(!index.messages.empty(), "an index refused without a word");
  }
  // An index the file does not hold whole is told, whether or not it is taken.
  const bool cut = index.adopted && pixIndexEnd(uint64_t(index.entryCount)) > bytes.size();
  FUZZ_CHECK(!cut || !index.messages.empty(), "an index cut short without a word");
  for (const auto& m : index.messages) FUZZ_CHECK(!m.empty() && fuzz::isUtf8(m), "an empty or garbled message");

  const CCImagesEntryRead read = readCCImagesEntry(*in, entry);
  FUZZ_CHECK(fuzz::isUtf8(read.name), "an entry name that is not UTF-8");
  if (read.error == CCImagesEntryRead::Error::None) {
    FUZZ_CHECK(pictureSizeAllowed(read.width, read.height), "a backdrop of a size no picture can have");
    FUZZ_CHECK(read.dataOffset + uint64_t(read.width) * uint64_t(read.height) * 2 <= bytes.size(),
               "a backdrop whose pixels lie beyond the file");
    FUZZ_CHECK(in->position() == read.dataOffset, "the stream is not left at the pixels");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker take(data, size);
  const uint32_t tableOffset = take.u16();
  const WhiteRule rule = take.flag() ? WhiteRule::BlackLikeWhite : WhiteRule::WhiteRespecting;
  const int32_t entry = static_cast<int8_t>(take.byte());
  const std::string bytes = take.rest();
  checkGadgetImage(bytes, tableOffset, rule);
  checkCCImages(bytes, entry);
  return 0;
}
