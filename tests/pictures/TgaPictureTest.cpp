/*
 * Checks the 16-bit TGA reader against files built byte by byte from a TgaSpec. It covers where
 * the pixel data starts, which descriptor bits set the row order, and which image types and depths
 * are refused with named messages. It also covers which sizes are refused before any pixel target
 * is asked for, and how each cut-short prefix of a valid file is reported. Expected pixels come
 * from decodePixel16 itself, so the tests check placement and row order, not colour arithmetic.
 */
#include "pictures/TgaPicture.h"

#include <gtest/gtest.h>

#include "pictures/PictureLimits.h"
#include "support/PictureBytes.h"

using namespace torvek;
using test::TgaSpec;

namespace {

// A 3 x 2 picture: rows in stored order r0 = a b c, r1 = d e f.
const std::vector<uint16_t> kStored = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0xFFFF};

// Decodes the values in the order given, with the same 16-bit decoder and white rule the reader
// uses; a test passes a reordered list to state which stored row must come out on top.
std::vector<uint32_t> decoded(const std::vector<uint16_t>& values) {
  std::vector<uint32_t> out;
  for (uint16_t v : values) out.push_back(decodePixel16(v, WhiteRule::WhiteRespecting));
  return out;
}

// Tests that need a valid 3 x 2 file start from this one, with kStored as its pixel data; they
// change other fields on the returned copy.
TgaSpec smallTga(uint8_t descriptor) {
  TgaSpec t;
  t.width = 3;
  t.height = 2;
  t.descriptor = descriptor;
  t.pixels = test::pixelValues(kStored);
  return t;
}

}  // namespace

// Codes 4, -1 and 32 cover a gap between listed codes as well as values below and above them.
TEST(TargaImageTypeToText, EveryCodeHasItsText) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "No Image Data Included"},
      {1, "Uncompressed, Color-mapped Image"},
      {2, "Uncompressed, True-color Image"},
      {3, "Uncompressed, Black-and-white Image"},
      {9, "RLE-compressed, Color-mapped Image"},
      {10, "RLE-compressed, True-color Image"},
      {11, "RLE-compressed, Black-and-white Image"},
      {4, "unknown Image Type"},
      {-1, "unknown Image Type"},
      {32, "unknown Image Type"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(TargaImageTypeToText(code), text) << code;
}

TEST(TgaPicture, PixelsStartAfterTheImageIdAndTheColourMap) {
  TgaSpec t = smallTga(0x20);
  t.imageId = "HELLO";
  t.colorMapType = 1;
  t.colorMapLength = 256;
  t.colorMapEntrySize = 24;
  const std::string file = tgaBytes(t);
  // 791 = 18 header bytes + 5 ID bytes + 256 entries of 3 bytes (768), so the pixels must be read
  // from there.
  EXPECT_EQ(TgaHeader::parse(test::byteSpan(file)).pixelStart(), 791u);
  // The colour map is skipped and never used for the colours.
  const TgaPicture read = decodeTgaPicture(test::byteSpan(file));
  // Decoding to kStored shows the map's bytes were skipped, not taken as pixels.
  ASSERT_EQ(read.status, TgaStatus::Ok);
  EXPECT_EQ(read.picture.pixels, decoded(kStored));

  t.colorMapEntrySize = 15;
  // Entries of 15 bits take 2 bytes each: 18 + 5 + 256 x 2 = 535.
  EXPECT_EQ(TgaHeader::parse(test::byteSpan(tgaBytes(t))).pixelStart(), 535u);
  EXPECT_EQ(decodeTgaPicture(test::byteSpan(tgaBytes(t))).picture.pixels, decoded(kStored));
}

// Only bit 0x20 decides the row order: when it is set, the first stored row is the top; when it is
// clear, the rows come out swapped. The low bit 0x01 and bit 0x10 change nothing, and pixels
// within a row keep their order.
TEST(TgaPicture, TheDescriptorGivesTheRowOrder) {
  const std::vector<uint16_t> flipped = {0x7FFF, 0x0000, 0xFFFF, 0x7C00, 0x03E0, 0x001F};
  const std::pair<uint8_t, const std::vector<uint16_t>*> cases[] = {
      {0x20, &kStored}, {0x21, &kStored}, {0x30, &kStored}, {0x00, &flipped}, {0x01, &flipped}, {0x10, &flipped}};
  for (const auto& [descriptor, topFirst] : cases) {
    const TgaPicture read = decodeTgaPicture(test::byteSpan(tgaBytes(smallTga(descriptor))));
    ASSERT_EQ(read.status, TgaStatus::Ok) << int(descriptor);
    EXPECT_EQ(read.picture.width, 3);
    EXPECT_EQ(read.picture.height, 2);
    EXPECT_EQ(read.picture.pixels, decoded(*topFirst)) << int(descriptor);
  }
}

// kStored ends with 0xFFFF, whose top bit is set; at 15 bits each pixel is still read as two bytes
// and decoded as at 16.
TEST(TgaPicture, FifteenBitPixelsAreReadLikeSixteen) {
  TgaSpec t = smallTga(0x20);
  t.bitsPerPixel = 15;
  EXPECT_EQ(decodeTgaPicture(test::byteSpan(tgaBytes(t))).picture.pixels, decoded(kStored));
}

TEST(TgaPicture, OtherEncodingsAreRefusedWithTheirNames) {
  struct Case {
    uint8_t imageType;
    uint8_t bits;
    const char* text;
  };
  const Case cases[] = {
      {2, 24, "24-bit Uncompressed, True-color Image"},
      {2, 32, "32-bit Uncompressed, True-color Image"},
      {2, 8, "8-bit Uncompressed, True-color Image"},
      {10, 16, "16-bit RLE-compressed, True-color Image"},
      {1, 8, "8-bit Uncompressed, Color-mapped Image"},
      {9, 8, "8-bit RLE-compressed, Color-mapped Image"},
      {3, 16, "16-bit Uncompressed, Black-and-white Image"},
      {0, 0, "0-bit No Image Data Included"},
  };
  // The named text is the bit depth followed by TargaImageTypeToText's text for the type, so a
  // file with no image data reads as "0-bit No Image Data Included".
  for (const auto& c : cases) {
    TgaSpec t = smallTga(0x20);
    t.imageType = c.imageType;
    t.bitsPerPixel = c.bits;
    const TgaPicture read = decodeTgaPicture(test::byteSpan(tgaBytes(t)));
    EXPECT_EQ(read.status, TgaStatus::NotSixteenBit) << c.text;
    EXPECT_TRUE(read.picture.pixels.empty());
    EXPECT_EQ(tgaPictureMessage(read.status, "back.tga", read.header),
              std::string("TGA-to-Picture: image is not a 16-bit encoded: file back.tga is a ") + c.text +
                  ". Operation stopped.");
  }
}

// 16385, 65535 and 0x8000 are each over the 16384 side limit. 16384 x 16384 and 8193 x 8192
// (67117056) have allowed sides but more than 67108864 pixels in all.
TEST(TgaPicture, ZeroAndOversizedSidesAreRefusedBeforeAnyAllocation) {
  const std::pair<uint16_t, uint16_t> sizes[] = {{0, 2}, {3, 0}, {0, 0}, {16385, 1}, {1, 65535},
                                                  {0x8000, 1}, {16384, 16384}, {8193, 8192}};
  for (const auto& [w, h] : sizes) {
    TgaSpec t = smallTga(0x20);
    t.width = w;
    t.height = h;
    // The factory counts its calls; zero calls shows the size is judged before a pixel target is
    // asked for. The file still carries only 6 pixels, yet BadSize is reported rather than a short
    // file.
    int allocations = 0;
    auto in = BinaryReader::fromBytes(tgaBytes(t));
    const TgaRead read = readTgaPicture(*in, [&](int32_t, int32_t) -> std::optional<PixelTarget> {
      ++allocations;
      return std::nullopt;
    });
    EXPECT_EQ(read.status, TgaStatus::BadSize) << w << "x" << h;
    EXPECT_EQ(allocations, 0);
    // A size limit, told as such with the file's name.
    EXPECT_EQ(tgaPictureMessage(read.status, "x.tga", read.header),
              "TGA-to-Picture: image size out of bounds: file x.tga is " + std::to_string(w) + " x " +
                  std::to_string(h) +
                  " pixels; a picture may have 1 to 16384 pixels a side and 67108864 pixels in all. Operation "
                  "stopped.");
  }
  // Both come to exactly 67108864 pixels, so the total limit is inclusive.
  EXPECT_TRUE(pictureSizeAllowed(16384, 4096));
  EXPECT_TRUE(pictureSizeAllowed(8192, 8192));
}

TEST(TgaPicture, APictureThatCannotBeMadeIsOutOfMemory) {
  auto in = BinaryReader::fromBytes(tgaBytes(smallTga(0x20)));
  // A factory that returns no target is how the reader learns that the picture cannot be made.
  const TgaRead read = readTgaPicture(*in, [](int32_t, int32_t) { return std::optional<PixelTarget>(); });
  EXPECT_EQ(read.status, TgaStatus::CannotCreate);
  EXPECT_EQ(tgaPictureMessage(read.status, "x.tga", read.header), "TGA-to-Picture: out of memory.");
}

// The file is 18 header + 2 ID + 4 entries x 2 + 6 pixels x 2 = 40 bytes. Prefixes of 1 to 17
// bytes get the header message; prefixes of 18 to 39, including those cut inside the ID or the
// colour map, get the pixel message.
TEST(TgaPicture, EveryCutShortFileIsRefusedWithAMessage) {
  TgaSpec t = smallTga(0x00);
  t.imageId = "ID";
  t.colorMapType = 1;
  t.colorMapLength = 4;
  t.colorMapEntrySize = 16;
  const std::string file = tgaBytes(t);
  ASSERT_EQ(decodeTgaPicture(test::byteSpan(file)).status, TgaStatus::Ok);
  for (size_t n = 0; n < file.size(); ++n) {
    const std::string prefix = file.substr(0, n);
    const TgaPicture read = decodeTgaPicture(test::byteSpan(prefix));
    // A file cut inside its header is called so, not by what its missing
    // bytes would make of it ("a 0-bit No Image Data Included").
    const std::string message = tgaPictureMessage(read.status, "cut.tga", read.header);
    if (n == 0) {
      EXPECT_EQ(message, "TGA-to-Picture: cut.tga: empty file.");
    } else if (n < kTgaHeaderSize) {
      EXPECT_EQ(message, "TGA-to-Picture: unexpected end of file in header of TGA file cut.tga") << n;
    } else {
      EXPECT_EQ(message,
                "TGA-to-Picture: TGA file cut.tga: Error: ReadRGBSurface: too few pixel datas in file, no graphic "
                "was read.")
          << n;
    }
    // No prefix yields even a partial picture.
    EXPECT_TRUE(read.picture.pixels.empty());
  }
}
