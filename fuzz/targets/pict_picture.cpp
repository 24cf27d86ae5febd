// The PICT decoding of the decoder program: ImageMagick decodes only what has
// a PICT frame within the limits and does not end before its end-of-picture
// opcode, a picture it gives is within the limits
// and has only colour in its pixels, the same bytes give the same picture
// again, the answer the program writes for it reads back as the picture,
// and the memory taken stays within what the limits allow, whatever sizes
// the file claims.
//
// ImageMagick's work for a picture grows with the rows it claims, its own and
// each pixmap's, not with the file's length: every pixmap costs at least
// 32 KB zeroed (128 KB in direct colour) for each row it claims, so a few
// hundred bytes that claim 8,192 rows take up to 2 GB, which is why the
// program decodes in a capped process of its own. To fuzz at a useful rate, this process
// holds ImageMagick to kFuzzRows rows and kFuzzPixels pixels, and keeps its
// large blocks for reuse (support/KeptBlocks.h). This is sound: the checks
// before decoding are ours and still see every size the file claims against
// the program's limits; the limits in force are checked to be those set;
// ImageMagick refuses a larger picture or pixmap when it sizes it, before
// its row buffers, so refusal is exercised too; and the decoder's loops and
// ours run the same way over 32 rows as over 8,192. The seeds all fit.

#include <wand/MagickWand.h>

#include <vector>

#include "decoderprocess/DecoderReply.h"
#include "pictdecoder/PictAnswer.h"
#include "pictdecoder/PictPicture.h"
#include "pictures/PictOpcodes.h"
#include "pictures/PictureDecoders.h"
#include "support/FuzzSupport.h"
#include "support/KeptBlocks.h"

using namespace torvek;

namespace {

constexpr int64_t kFuzzRows = 32;
constexpr int64_t kFuzzPixels = 16384;

// Within the limits held to here: ImageMagick's row buffer (up to 256 KB a
// row) and its line (twice a row), the pixels of a few images at 8 bytes a
// pixel, the picture taken from them, and ImageMagick's own tables.
constexpr uint64_t kRowBytes = uint64_t{256} << 10;
constexpr fuzz::AllocationBound kBound{
    .perByte = 8,
    .fixed = uint64_t(kFuzzRows) * kRowBytes + 2 * kRowBytes + uint64_t(kFuzzPixels) * (4 * 8 + 4) +
             (uint64_t{16} << 20)};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Before ImageMagick's first allocation, so every block it frees is one it
  // took from here or one the allocator knows.
  SetMagickMemoryMethods(fuzz::takeBlock, fuzz::resizeBlock, fuzz::giveBackBlock);
  SetMagickAlignedMemoryMethods(fuzz::takeAlignedBlock, fuzz::giveBackBlock);
  FUZZ_CHECK(pictReaderSafety().usable(), "ImageMagick could not be held to reading PICT");
  SetMagickResourceLimit(HeightResource, kFuzzRows);
  SetMagickResourceLimit(AreaResource, kFuzzPixels);
  FUZZ_CHECK(GetMagickResourceLimit(HeightResource) == kFuzzRows &&
                 GetMagickResourceLimit(AreaResource) == kFuzzPixels,
             "ImageMagick did not take the fuzzing limits");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  PictPicture read;
  {
    fuzz::AllocationMeter meter;
    read = decodePictPicture(fuzz::spanOf(bytes));
    meter.check(size, kBound);
  }
  FUZZ_CHECK(read.status != DecoderStatus::Unavailable, "ImageMagick could not be held to reading PICT");
  const auto frame = readPictFrame(fuzz::spanOf(bytes));
  if (!frame) {
    FUZZ_CHECK(read.status == DecoderStatus::NotPict, "bytes without a PICT frame were not refused as such");
  } else if (!pictSizeAllowed(frame->width, frame->height)) {
    FUZZ_CHECK(read.status == DecoderStatus::TooLarge, "a frame over the limits was not refused");
  } else if (walkPictOpcodes(fuzz::spanOf(bytes)) == PictEnd::CutShort) {
    FUZZ_CHECK(read.status == DecoderStatus::CutShort, "a file cut short was not refused as such");
  }
  if (read.status != DecoderStatus::Ok) {
    FUZZ_CHECK(read.picture.pixels.empty() && read.picture.width == 0, "a refused file left a picture");
    const std::string answer = pictAnswer(read);
    const auto reply = readDecoderReply(fuzz::spanOf(answer), kPictDecoder);
    FUZZ_CHECK(reply && reply->status == read.status, "the answer for a refusal does not read back");
    return 0;
  }
  // The size is the frame's or a clipping region's, ImageMagick's choice.
  FUZZ_CHECK(frame && pictSizeAllowed(read.picture.width, read.picture.height),
             "a picture over the limits, or one without a frame");
  FUZZ_CHECK(read.picture.valid(), "the pixel count does not match the size");

  for (uint32_t pixel : read.picture.pixels) FUZZ_CHECK(pixel <= 0xFFFFFFu, "a pixel has more than colour");
  const PictPicture again = decodePictPicture(fuzz::spanOf(bytes));
  FUZZ_CHECK(again.status == DecoderStatus::Ok && again.picture.pixels == read.picture.pixels,
             "the same bytes read otherwise the second time");
  const std::string answer = pictAnswer(read);
  const auto reply = readDecoderReply(fuzz::spanOf(answer), kPictDecoder);
  FUZZ_CHECK(reply && reply->status == DecoderStatus::Ok && reply->format == PixelFormat::Rgb32 &&
                 reply->width == read.picture.width && reply->height == read.picture.height,
             "the answer for a picture does not read back");
  size_t i = 0;
  for (int32_t y = 0; y < reply->height; ++y) {
    for (int32_t x = 0; x < reply->width; ++x, ++i)
      FUZZ_CHECK(reply->colourAt(x, y) == (0xFF000000u | read.picture.pixels[i]), "a pixel of the answer differs");
  }
  return 0;
}
