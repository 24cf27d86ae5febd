// The reader of a picture file's head, which the window's thread runs on
// every picture file chosen: it reads no byte past those given (the input
// is given in a block of its exact length), gives the same answer each
// time, finds a format with a mark only where the bytes bear it and a named
// one only where they show none, and gives only sizes that are what the
// header says and within what the format's header can say; a head of its
// format beyond doubt is one that bears the format's mark or whose header
// gives a size. The judgement of a file by that head (its length taken from
// the input's first bytes) reads the file's first kPictureHeadBytes once,
// refuses a size over the limits and a length over what a picture of its
// format and size can be, and lets no other through, holding memory for the
// head alone.
//
// Input: a byte choosing the name's format, a byte choosing how much longer
// than the head the file is, then the head.

#include <algorithm>
#include <vector>

#include "core/BinaryStream.h"
#include "pictures/PictureFileHead.h"
#include "pictures/PictureHead.h"
#include "pictures/PictureLimits.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

constexpr const char* kNames[] = {"", "png", "jpg", "gif", "dib", "bmp", "ico", "xbm"};
// How much longer than the head the file is: mostly a little, within the
// head read or past it, seldom far longer.
constexpr uint64_t kLonger[] = {0, 1, 1000, 300 << 10};
constexpr uint64_t kFarLonger = uint64_t{3} << 30;
uint64_t longerBy(uint8_t choice) { return choice >= 248 ? kFarLonger : kLonger[choice % std::size(kLonger)]; }

uint32_t be32(std::span<const unsigned char> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
int64_t le32(std::span<const unsigned char> b, size_t at) { return int32_t(loadU32LE(b.data() + at)); }
int64_t le16(std::span<const unsigned char> b, size_t at) { return loadU16LE(b.data() + at); }

bool startsWith(std::span<const unsigned char> b, std::string_view mark) {
  return b.size() >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin(), [](char m, unsigned char c) {
           return static_cast<unsigned char>(m) == c;
         });
}

// The sizes a format's header can give: what its fields can hold, within
// its reader's own bounds.
void checkSize(std::span<const unsigned char> b, const std::string& format, const PictureHeadSize& size) {
  const auto within = [&](int64_t low, int64_t high) {
    return size.width >= low && size.width <= high && size.height >= low && size.height <= high;
  };
  if (format == "png") {
    FUZZ_CHECK(within(1, 1000000), "a PNG size libpng would not give");
    if (b.size() >= 24 && std::string_view(reinterpret_cast<const char*>(b.data()) + 12, 4) == "IHDR") {
      FUZZ_CHECK(size.width == be32(b, 16) && size.height == be32(b, 20), "a PNG size other than its IHDR's");
    }
  } else if (format == "jpeg") {
    FUZZ_CHECK(within(1, 65500), "a JPEG size libjpeg would not give");
  } else if (format == "gif") {
    FUZZ_CHECK(within(0, 2 * 65535), "a GIF size no screen or image gives");
    const int64_t screenWidth = le16(b, 6), screenHeight = le16(b, 8);
    if (screenWidth > 0 && screenHeight > 0 && screenWidth <= 2009 && screenHeight <= 2009) {
      FUZZ_CHECK(size.width == screenWidth && size.height == screenHeight, "a GIF size other than its screen's");
    }
  } else if (format == "bmp" || format == "dib") {
    FUZZ_CHECK(size.width >= 1 && size.height >= 1 && size.width * size.height <= int64_t{16384} * 16384,
               "a BMP size Qt would not read");
    const size_t at = format == "bmp" ? 14 : 0;
    if (le32(b, at) == 40) {
      FUZZ_CHECK(size.width == le32(b, at + 4) && size.height == std::abs(le32(b, at + 8)),
                 "a BMP size other than its info header's");
    }
  } else if (format == "ico") {
    FUZZ_CHECK(size.width == (b[6] ? b[6] : 256) && size.height == (b[7] ? b[7] : 256),
               "an icon's size other than its first entry's");
  } else {
    FUZZ_CHECK(within(1, 32767), "a size over what Qt's reader of " + format + " reads");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker input(data, size);
  const std::string named = kNames[input.byte() % std::size(kNames)];
  const uint64_t longer = longerBy(input.byte());
  const std::string_view rest = input.restView();
  // In a block of its own length: a read past it is an overflow.
  const std::vector<unsigned char> head(rest.begin(), rest.end());
  const std::span<const unsigned char> bytes(head);

  PictureHead found;
  std::optional<PictureHeadSize> headSize;
  {
    fuzz::AllocationMeter meter;
    found = pictureHeadFormat(bytes, named);
    if (!found.format.empty()) headSize = pictureHeadSize(bytes, found.format);
    meter.check(head.size(), {.perByte = 1, .fixed = 64 << 10});
  }
  const PictureHead again = pictureHeadFormat(bytes, named);
  FUZZ_CHECK(again.format == found.format && again.marked == found.marked, "the format told differs the second time");
  if (!found.format.empty()) {
    FUZZ_CHECK(pictureHeadSize(bytes, found.format) == headSize, "the size told differs the second time");
  }

  // The mark, and the name.
  const PictureHead byContent = pictureHeadFormat(bytes, "");
  if (!byContent.format.empty()) {
    FUZZ_CHECK(found.format == byContent.format && found.marked == byContent.marked,
               "a name changed the format the bytes show");
  } else if (!found.format.empty()) {
    FUZZ_CHECK(found.format == named && !found.marked, "a format taken by the name is not the one named");
  }
  if (found.marked) {
    FUZZ_CHECK(pictureFormatSigned(found.format), "a mark told for a format that has none");
    const bool bears = (found.format == "png" && startsWith(bytes, "\x89PNG\r\n\x1a\n")) ||
                       (found.format == "jpeg" && startsWith(bytes, "\xFF\xD8")) ||
                       (found.format == "gif" && (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))) ||
                       (found.format == "bmp" && startsWith(bytes, "BM"));
    FUZZ_CHECK(bears, "a mark told that the bytes do not bear");
  }
  if (headSize) checkSize(bytes, found.format, *headSize);
  if (!found.format.empty()) {
    const bool conclusive = pictureHeadConclusive(bytes, found.format, head.size());
    FUZZ_CHECK(!found.marked || conclusive, "a head that bears its format's mark is not of it beyond doubt");
    FUZZ_CHECK(found.marked || !conclusive || headSize, "a head of a format without a mark, of no size, is conclusive");
  }

  // The judgement of a file of this head, longer by longer bytes of zeros.
  const uint64_t fileSize = head.size() + longer;
  int reads = 0;
  uint64_t largestRead = 0;
  PictureHeadJudgement judged;
  {
    fuzz::AllocationMeter meter;
    judged = judgePictureHead(
        fileSize,
        [&](uint64_t wanted, std::string& into) {
          FUZZ_CHECK(wanted <= fileSize, "a read past the file's end");
          FUZZ_CHECK(wanted <= kPictureHeadBytes, "a read of more than the head");
          ++reads;
          largestRead = std::max(largestRead, wanted);
          into.assign(static_cast<size_t>(wanted), '\0');
          std::copy_n(head.begin(), std::min<uint64_t>(wanted, head.size()), into.begin());
          return true;
        },
        "back.img", named);
    meter.check(head.size(), {.perByte = 1, .fixed = 2 * largestRead + (256 << 10)});
  }
  FUZZ_CHECK(reads == 1, "the head was read " + std::to_string(reads) + " times");
  // The whole file given (nothing longer): the judgement is the head's.
  const bool whole = longer == 0;
  const bool sizeRefused = judged.refusal.find("image size out of bounds") != std::string::npos;
  const bool lengthRefused = judged.refusal.find("larger than any such file") != std::string::npos;
  FUZZ_CHECK(judged.refusal.empty() || sizeRefused || lengthRefused,
             "a refusal other than the size or the length: " + judged.refusal);
  if (!judged.format.empty()) {
    FUZZ_CHECK(judged.refusal.empty(), "a format given with a refusal");
    FUZZ_CHECK(fileSize <= pictureFileMaxBytes(judged.format, 0, 0), "a file longer than any picture let through");
  }
  if (whole) {
    FUZZ_CHECK(judged.format.empty() || (judged.format == found.format && judged.marked == found.marked &&
                                         judged.known == pictureHeadConclusive(bytes, found.format, fileSize)),
               "the judgement found another format than the head");
    if (judged.refusal.empty() && !judged.format.empty() && headSize) {
      FUZZ_CHECK(pictureSizeAllowed(headSize->width, headSize->height), "a size over the limits let through");
      FUZZ_CHECK(fileSize <= pictureFileMaxBytes(judged.format, headSize->width, headSize->height),
                 "a file longer than its picture can be let through");
    }
    if (sizeRefused) {
      FUZZ_CHECK(headSize && !pictureSizeAllowed(headSize->width, headSize->height),
                 "a size refused that the head does not give");
    }
    if (!found.format.empty() && headSize && !pictureSizeAllowed(headSize->width, headSize->height)) {
      FUZZ_CHECK(sizeRefused, "a size over the limits not refused");
    }
  }
  if (lengthRefused) FUZZ_CHECK(fileSize > kPictureFileExtraBytes, "a file refused as too long that is not");
  return 0;
}
