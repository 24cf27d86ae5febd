/*
 * Tests the reader of BGM, OVM and MMM map pictures, from header probing through pixel decoding to
 * the user-facing messages. Files are built by mapPictureBytes from a MapSpec, and
 * decodeMapPicture probes the header and then reads the pixels. A chooser callback is called only
 * when the found map type differs from the expected one. Its reply sets the byte order, and a
 * reply of -1 cancels the read.
 */
#include "pictures/MapPicture.h"

#include <gtest/gtest.h>

#include "support/PictureBytes.h"

using namespace torvek;
using test::MapSpec;

namespace {

// Six values, so they fill the 3 x 2 map that smallMap describes.
const std::vector<uint16_t> kPixels = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x1234};

// Expected output: each stored value run through decodePixel16 under WhiteRespecting, so the
// reader must apply that same rule.
std::vector<uint32_t> decoded(const std::vector<uint16_t>& values) {
  std::vector<uint32_t> out;
  for (uint16_t v : values) out.push_back(decodePixel16(v, WhiteRule::WhiteRespecting));
  return out;
}

MapSpec smallMap(int type) {
  MapSpec m;
  m.mapType = type;
  m.width = 3;
  m.height = 2;
  m.pixels = kPixels;
  return m;
}

// A chooser that must not be asked.
int32_t neverAsked(int32_t) {
  // Returning -1 would also cancel the read, so a wrongly asked chooser shows up both here and as
  // a status mismatch.
  ADD_FAILURE() << "map type asked";
  return -1;
}

// Passes only while the found type equals the expected type (3 by default), since neverAsked fails
// the test otherwise.
MapPicture decode(const std::string& file, std::string_view extension = ".OVM", int32_t expected = 3) {
  return decodeMapPicture(test::byteSpan(file), extension, expected, neverAsked);
}

}  // namespace

// Of the format words tried, only 00 01 00 00 and 00 02 00 00 give type 2; every other pair here
// gives type 3.
TEST(MapPicture, TheFormatWordsDecideTheMapType) {
  const std::pair<std::string, int32_t> cases[] = {
      {std::string("\x00\x01\x00\x00", 4), 2}, {std::string("\x00\x02\x00\x00", 4), 2},
      {std::string("\x00\x00\x00\x02", 4), 3}, {std::string("\x01\x00\x00\x00", 4), 3},
      {std::string("\x00\x01\x00\x01", 4), 3}, {std::string("\x00\x03\x00\x00", 4), 3},
      {std::string("\xFF\xFF\x00\x00", 4), 3}};
  for (const auto& [words, type] : cases) {
    // Builds a 16-byte header: 4 magic bytes, 4 format bytes, then 8 zero bytes.
    auto in = BinaryReader::fromBytes("MAPI" + words + std::string(8, '\0'));
    const MapPictureProbe probe = probeMapPicture(*in, ".OVM");
    EXPECT_EQ(probe.status, MapPictureStatus::Ok);
    EXPECT_EQ(probe.foundType, type) << int(words[1]) << int(words[3]);
  }
}

TEST(MapPicture, BothMapTypesReadPixelForPixel) {
  for (const int type : {2, 3}) {
    // The expected type matches the written one, so the chooser is never asked.
    const MapPicture read = decode(mapPictureBytes(smallMap(type)), ".OVM", type);
    ASSERT_EQ(read.status, MapPictureStatus::Ok) << type;
    EXPECT_EQ(read.mapType, type);
    EXPECT_EQ(read.picture.width, 3);
    EXPECT_EQ(read.picture.height, 2);
    EXPECT_EQ(read.picture.pixels, decoded(kPixels));
  }
}

TEST(MapPicture, BytesAfterTheLastPixelAreIgnored) {
  // Trailing bytes after the last pixel neither fail the read nor change the pixels.
  const MapPicture read = decode(mapPictureBytes(smallMap(3)) + "trailing junk");
  ASSERT_EQ(read.status, MapPictureStatus::Ok);
  EXPECT_EQ(read.picture.pixels, decoded(kPixels));
}

TEST(MapPicture, AnUnexpectedTypeIsAskedAndTheAnswerDecidesTheByteOrder) {
  const std::string cc2 = mapPictureBytes(smallMap(2));
  std::vector<int32_t> asked;
  // Builds a chooser that records each found type and always gives the same reply.
  auto answer = [&](int32_t reply) {
    return [&asked, reply](int32_t found) {
      asked.push_back(found);
      return reply;
    };
  };
  // "Close Combat 2": read big-endian as stored.
  MapPicture read = decodeMapPicture(test::byteSpan(cc2), ".MMM", 3, answer(2));
  EXPECT_EQ(read.status, MapPictureStatus::Ok);
  EXPECT_EQ(read.picture.pixels, decoded(kPixels));
  // The preselected newer type reads the big-endian sizes little-endian:
  // 3 x 2 becomes 50331648 x 33554432, which no picture may be.
  read = decodeMapPicture(test::byteSpan(cc2), ".MMM", 3, answer(3));
  EXPECT_EQ(read.status, MapPictureStatus::BadSize);
  EXPECT_EQ(read.mapType, 3);
  // Cancelled: nothing, and no message.
  read = decodeMapPicture(test::byteSpan(cc2), ".MMM", 3, answer(-1));
  EXPECT_EQ(read.status, MapPictureStatus::Cancelled);
  EXPECT_EQ(mapPictureMessage(MapPictureRead{read.status}, "x.MMM"), "");
  // Each of the three reads asked once, and each time reported the found type 2.
  EXPECT_EQ(asked, (std::vector<int32_t>{2, 2, 2}));
  // An expected type that no file has: every file is asked about.
  asked.clear();
  // An expected type of 5 matches no file, so even a type-3 file prompts the question.
  read = decodeMapPicture(test::byteSpan(mapPictureBytes(smallMap(3))), ".OVM", 5, answer(3));
  EXPECT_EQ(read.status, MapPictureStatus::Ok);
  EXPECT_EQ(asked, (std::vector<int32_t>{3}));
}

TEST(MapPicture, OnlyABgmFileHasItsMagicTested) {
  MapSpec m = smallMap(3);
  // Lower-case "mapi" draws no warning in a .BGM file.
  m.magic = "mapi";
  EXPECT_FALSE(decode(mapPictureBytes(m), ".BGM").probe.magicWarning);
  m.magic = "XY\x01Z";
  MapPicture read = decode(mapPictureBytes(m), ".BGM");
  EXPECT_TRUE(read.probe.magicWarning);
  EXPECT_EQ(read.status, MapPictureStatus::Ok);  // reading goes on
  // A byte that does not show is given in hex, and so are the others with it.
  EXPECT_EQ(mapPictureMagicWarning(read.probe), "file format may be wrong, header found: 58h 59h 01h 5Ah");
  // The same bad magic in an .OVM file is not checked at all.
  EXPECT_FALSE(decode(mapPictureBytes(m), ".OVM").probe.magicWarning);
}

TEST(MapPicture, AHeaderWithoutPixelsIsTooFewDataNotABlankPicture) {
  MapSpec m = smallMap(3);
  m.width = 1;
  m.height = 1;
  m.pixels.clear();
  // A 1 x 1 header with no pixel bytes fails as TooFewData, and no picture is returned.
  const MapPicture read = decode(mapPictureBytes(m));
  EXPECT_EQ(read.status, MapPictureStatus::TooFewData);
  EXPECT_TRUE(read.picture.pixels.empty());
  EXPECT_EQ(mapPictureMessage(MapPictureRead{read.status}, "x.OVM"),
            "Load/import BGM/OVM/MMM: x.OVM: Error: ReadRGBSurface: too few pixel datas in file, no graphic "
            "was read.");
}

TEST(MapPicture, ASixByteCloseCombat2HeaderIsAskedAboutThenShort) {
  int asked = 0;
  // The type is judged from the six bytes of magic and format words, so the chooser is asked
  // before the missing size words are found.
  const MapPicture read = decodeMapPicture(test::byteSpan(std::string("MAPI\x00\x01", 6)), ".MMM", 3, [&](int32_t found) {
    ++asked;
    EXPECT_EQ(found, 2);
    return 3;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(read.status, MapPictureStatus::ShortHeader);
}

TEST(MapPicture, ZeroNegativeAndHugeSizesAreRefusedBeforeAnyAllocation) {
  // 16384 x 16384 is refused too, even though neither side is over 16384.
  const std::pair<int32_t, int32_t> sizes[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {INT32_MIN, 1}, {16385, 1},
                                               {1, 100000}, {16384, 16384}, {INT32_MAX, INT32_MAX}};
  for (const auto& [w, h] : sizes) {
    MapSpec m = smallMap(3);
    m.width = w;
    m.height = h;
    auto in = BinaryReader::fromBytes(mapPictureBytes(m));
    // The header probe succeeds, so the BadSize result below comes from the pixel read.
    ASSERT_EQ(probeMapPicture(*in, ".OVM").status, MapPictureStatus::Ok);
    int allocations = 0;
    // This allocator returns nullopt, which would fail the read in a different way. The zero count
    // therefore shows the size check runs before any allocation.
    const MapPictureRead read = readMapPicturePixels(*in, 3, [&](int32_t, int32_t) -> std::optional<PixelTarget> {
      ++allocations;
      return std::nullopt;
    });
    EXPECT_EQ(read.status, MapPictureStatus::BadSize) << w << "x" << h;
    EXPECT_EQ(allocations, 0);
  }
  // The message names the file and the limit the size is over.
  EXPECT_EQ(mapPictureMessage(MapPictureRead{MapPictureStatus::BadSize, 16385, 1}, "x.OVM"),
            "Load/import BGM/OVM/MMM: x.OVM: the picture's size of 16385 x 1 pixels is over the limit of 16384 pixels "
            "a side.");
  EXPECT_EQ(mapPictureMessage(MapPictureRead{MapPictureStatus::CannotCreate}, "x.OVM"),
            "Load/import BGM/OVM/MMM: memory overflow when creating picture for BGM.");
}

TEST(MapPicture, EveryCutShortFileGivesAnErrorWithItsMessage) {
  const std::string file = mapPictureBytes(smallMap(3));
  // Every proper prefix is tried: length 0 is Empty, lengths 1 to 15 fall inside the 16-byte
  // header, and any longer prefix lacks pixels.
  for (size_t n = 0; n < file.size(); ++n) {
    const MapPicture read = decode(file.substr(0, n));
    const MapPictureStatus expected = n == 0    ? MapPictureStatus::Empty
                                      : n < 16 ? MapPictureStatus::ShortHeader
                                               : MapPictureStatus::TooFewData;
    EXPECT_EQ(read.status, expected) << n;
    EXPECT_TRUE(read.picture.pixels.empty());
  }
  EXPECT_EQ(mapPictureMessage(MapPictureRead{MapPictureStatus::Empty}, "HILL.MMM"),
            "Load/import BGM: empty BGM/OVM/MMM file: HILL.MMM");
  EXPECT_EQ(mapPictureMessage(MapPictureRead{MapPictureStatus::ShortHeader}, "HILL.MMM"),
            "Load/import BGM/OVM/MMM: unexpected end of file in header of BGM file HILL.MMM");
}
