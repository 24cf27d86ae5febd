// Whether a JPEG, GIF or BMP file reaches the end its structure gives: a
// whole file does, wherever its structure ends (data after it is no part of
// the picture: a GIF's trailer after its first image, a BMP's last row's
// padding); one cut anywhere before does not; another format, or a
// structure the walk does not follow, is left to the decoder.

#include "pictures/PictureFileEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/GifBytes.h"
#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"

using namespace torvek;
using Kind = PictureFileEnd::Kind;

namespace {

PictureFileEnd endOf(std::string_view format, const std::string& bytes) {
  return pictureFileEnd(format, bytes.size(), [&bytes](uint64_t at, unsigned char* into, size_t size) {
    const size_t n = std::min<size_t>(size, bytes.size() - std::min<size_t>(at, bytes.size()));
    std::memcpy(into, bytes.data() + at, n);
    return static_cast<int64_t>(n);
  });
}

struct Picture {
  const char* what;
  const char* format;
  std::string bytes;
  uint64_t end;          // where the picture ends in the bytes
  uint64_t padding = 0;  // what its readers read after that end
};

std::vector<Picture> wholePictures() {
  // 5 x 3 pixels of 24 bits at offset 54 (no colour table): rows of 15
  // bytes padded to 16; the picture ends with the last row's own bytes.
  const std::string rgb = test::bmpHead(5, 3, 24, 40, 0) + std::string(48, '\x40');
  // Top-down, 8 bits of run-length data: a run, a row's end, pixels as they
  // are (3, padded to 4), a move, the end.
  const std::string runs = std::string("\x05\x01\x00\x00\x00\x03\x07\x08\x09\x00\x00\x02\x01\x01\x00\x01", 16);
  const std::string rle = test::bmpHead(5, -3, 8, 40, 1) + runs;
  // Every row ended, without the end-of-bitmap pair: a run and a row's end
  // three times.
  const std::string rows = std::string("\x05\x01\x00\x00\x05\x02\x00\x00\x05\x03\x00\x00", 12);
  // 4 bits: pixels as they are (3, in 2 bytes), a move far past the last
  // row (which stops in it), and that row's end.
  const std::string nibbles = std::string("\x00\x03\x12\x30\x00\x00\x00\x02\x00\x09\x00\x00", 12);
  // A JPEG whose first segment holds a whole small JPEG (a thumbnail), end
  // marker and all: cut after it, the file is still cut short.
  const std::string thumbnail = test::noiseJpeg(8, 8, 2, 7);
  const std::string outer = test::noiseJpeg(64, 48, 4, 3);
  const std::string withThumbnail = outer.substr(0, 2) + "\xFF\xE1" + test::be16(uint16_t(thumbnail.size() + 2)) +
                                    thumbnail + outer.substr(2);
  const std::string jpeg = test::noiseJpeg(64, 48, 4);
  const std::string progressive = test::emptyBandScansJpeg(64, 64, 5);
  // The picture is the first image: the trailer after it is not needed,
  // nor whatever comes after it.
  const std::string gif = test::gifBytes(40, 30, [](int x, int y) { return uint8_t(x * 5 + y); });
  const size_t imageAt = 13 + 768;  // after the screen and its colour table
  const std::string image = gif.substr(imageAt, gif.size() - 1 - imageAt);
  return {
      {"a baseline JPEG", "jpeg", jpeg, jpeg.size()},
      {"a JPEG holding a thumbnail", "jpeg", withThumbnail, withThumbnail.size()},
      {"a progressive JPEG", "jpeg", progressive, progressive.size()},
      {"a GIF", "gif", gif, gif.size() - 1},
      {"a GIF without its trailer", "gif", gif.substr(0, gif.size() - 1), gif.size() - 1},
      {"a GIF whose second image is cut", "gif", gif.substr(0, gif.size() - 1) + image.substr(0, 40),
       gif.size() - 1},
      {"a BMP", "bmp", rgb, rgb.size() - 1, 1},
      {"a BMP without its last row's padding", "bmp", rgb.substr(0, rgb.size() - 1), rgb.size() - 1, 1},
      {"a BMP of rows without padding", "bmp", test::bmpHead(4, 2, 8, 40, 0) + std::string(8, '\x01'), 54 + 8},
      {"a run-length BMP", "bmp", rle, rle.size()},
      {"a run-length BMP whose rows end without the end pair", "bmp", test::bmpHead(5, 3, 8, 40, 1) + rows,
       54 + rows.size()},
      {"a run-length BMP of 4 bits", "bmp", test::bmpHead(5, 3, 4, 40, 2) + nibbles, 54 + nibbles.size()},
  };
}

}  // namespace

TEST(PictureFileEnd, AWholeFileEndsWhereItsStructureDoesWhateverFollows) {
  for (const Picture& p : wholePictures()) {
    SCOPED_TRACE(p.what);
    const PictureFileEnd whole = endOf(p.format, p.bytes);
    EXPECT_EQ(whole.kind, Kind::Whole);
    EXPECT_EQ(whole.end, p.end);
    EXPECT_EQ(whole.padding, p.padding);
    const PictureFileEnd followed = endOf(p.format, p.bytes + std::string(100, '\xFF') + "trailing");
    EXPECT_EQ(followed.kind, Kind::Whole);
    EXPECT_EQ(followed.end, p.end);
  }
}

TEST(PictureFileEnd, AFileCutAnywhereBeforeItsEndIsCutShort) {
  for (const Picture& p : wholePictures()) {
    SCOPED_TRACE(p.what);
    // Every length from just past the format's mark to one byte short.
    for (size_t length = 3; length < p.end; ++length) {
      const PictureFileEnd cut = endOf(p.format, p.bytes.substr(0, length));
      if (cut.kind != Kind::CutShort) FAIL() << "cut to " << length << " of " << p.end;
    }
  }
}

TEST(PictureFileEnd, OtherFormatsAndStructuresNotFollowedAreLeftToTheDecoder) {
  const std::string jpeg = test::noiseJpeg(16, 16, 1);
  struct Case {
    const char* what;
    const char* format;
    std::string bytes;
  } cases[] = {
      {"a PNG", "png", "\x89PNG\r\n\x1A\n"},
      {"a JPEG named as a GIF", "gif", jpeg},
      {"no JPEG at all", "jpeg", "GIF89a"},
      {"a JPEG segment of length 1", "jpeg", jpeg.substr(0, 2) + std::string("\xFF\xE0\x00\x01", 4) + jpeg.substr(2)},
      {"a GIF block of no known kind", "gif", test::gifBytes(2, 2, [](int, int) { return 0; }).substr(0, 781) + "x"},
      {"a BMP of JPEG data", "bmp", test::bmpHead(5, 3, 24, 40, 4) + std::string(10, '\0')},
      {"a BMP of no width", "bmp", test::bmpHead(0, 3, 24)},
      {"a BMP header of 20 bytes", "bmp", "BM" + test::le32(100) + test::le32(0) + test::le32(34) + test::le32(20) +
                                             std::string(20, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(endOf(c.format, c.bytes).kind, Kind::Unknown) << c.what;
}

TEST(PictureFileEnd, AReadThatFailsIsToldAsSuch) {
  const std::string jpeg = test::noiseJpeg(64, 48, 4);
  const PictureFileEnd end = pictureFileEnd("jpeg", jpeg.size(), [&jpeg](uint64_t at, unsigned char* into, size_t) {
    if (at > 0) return int64_t{-1};
    std::memcpy(into, jpeg.data(), 100);
    return int64_t{100};
  });
  EXPECT_EQ(end.kind, Kind::Unreadable);
}
