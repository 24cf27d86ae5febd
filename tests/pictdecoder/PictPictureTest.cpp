// PICT files read through ImageMagick in the decoder program: ImageMagick's
// own files are read pixel for pixel, damaged files, files with content
// ImageMagick does not decode and files over the limits give no picture,
// and ImageMagick is held to reading PICT within its limits.

#include "pictdecoder/PictPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "decoderprocess/DecoderReply.h"
#include "pictdecoder/PictAnswer.h"
#include "pictures/PictureDecoders.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"

using namespace torvek;
using test::byteSpan;
using test::pictFixture;

namespace {

const char* statusName(DecoderStatus status) {
  switch (status) {
    case DecoderStatus::Ok: return "Ok";
    case DecoderStatus::NotPict: return "NotPict";
    case DecoderStatus::FileTooLong: return "FileTooLong";
    case DecoderStatus::TooLarge: return "TooLarge";
    case DecoderStatus::Refused: return "Refused";
    case DecoderStatus::Unavailable: return "Unavailable";
    case DecoderStatus::CutShort: return "CutShort";
    case DecoderStatus::Damaged: return "Damaged";
    case DecoderStatus::Unreadable: return "Unreadable";
    case DecoderStatus::Unlimited: return "Unlimited";
  }
  return "?";
}

// The 512-byte header, the length, a frame and the version opcode.
std::string frameBytes(int16_t top, int16_t left, int16_t bottom, int16_t right, const std::string& version) {
  const auto be = [](int16_t v) { return test::be16(static_cast<uint16_t>(v)); };
  return std::string(512, '\0') + test::be16(0) + be(top) + be(left) + be(bottom) + be(right) + version;
}

}  // namespace

TEST(PictPicture, ImageMagicksOwnPictFilesAreReadPixelForPixel) {
  for (const std::string name : {"tiny", "plasma", "palette", "narrow"}) {
    SCOPED_TRACE(name);
    const PixelBuffer expected = test::ppmFixturePixels(name + ".ppm");
    ASSERT_TRUE(expected.valid() && expected.width > 0);
    const std::string bytes = pictFixture(name + ".pct");
    const PictPicture read = decodePictPicture(byteSpan(bytes));
    ASSERT_EQ(read.status, DecoderStatus::Ok) << statusName(read.status) << ": " << read.detail;
    EXPECT_EQ(read.picture.width, expected.width);
    EXPECT_EQ(read.picture.height, expected.height);
    EXPECT_EQ(read.picture.pixels, expected.pixels);
  }
}

TEST(PictPicture, ImageMagickIsHeldToReadingPictWithinItsLimits) {
  const PictReaderSafety& s = pictReaderSafety();
  EXPECT_TRUE(s.policyInstalled);
  EXPECT_TRUE(s.readsPict);
  EXPECT_TRUE(s.refusesOtherCoders);
  EXPECT_TRUE(s.refusesOtherModules);
  EXPECT_TRUE(s.refusesDelegates);
  EXPECT_TRUE(s.refusesIndirectPaths);
  EXPECT_LE(s.widthLimit, uint64_t(kPictMaxSide));
  EXPECT_LE(s.heightLimit, uint64_t(kPictMaxSide));
  EXPECT_LE(s.areaLimit, kPictImageMagickArea);
  EXPECT_LE(s.memoryLimit, kPictMaxMemory);
  EXPECT_EQ(s.mapLimit, 0u);
  EXPECT_EQ(s.diskLimit, 0u);
  EXPECT_TRUE(s.usable());
}

TEST(PictPicture, AFileIsReadAsPictWhateverItsFirstBytesSay) {
  // A PICT file's first 512 bytes are free for the program that wrote it.
  // Were the format guessed from them, each of these files would go to
  // another of ImageMagick's readers (and be refused there).
  const std::string plasma = pictFixture("plasma.pct");
  const PixelBuffer expected = test::ppmFixturePixels("plasma.ppm");
  for (const std::string& head :
       {std::string("\x89PNG\r\n\x1A\n", 8), std::string("push graphic-context\nimage over 0,0 9,9 '/etc/passwd'\n"),
        std::string("<?xml version=\"1.0\"?><image><read filename=\"/etc/passwd\"/></image>\n"),
        std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"https://example.invalid/x\"/></svg>"),
        std::string("ephemeral:/etc/passwd\n"), std::string("P6\n3 2\n255\n")}) {
    SCOPED_TRACE(head);
    std::string bytes = plasma;
    bytes.replace(0, head.size(), head);
    const PictPicture read = decodePictPicture(byteSpan(bytes));
    ASSERT_EQ(read.status, DecoderStatus::Ok) << read.detail;
    EXPECT_EQ(read.picture.pixels, expected.pixels);
  }
}

TEST(PictPicture, DamagedFilesGiveNoPicture) {
  const std::string whole = pictFixture("plasma.pct");
  std::string scrambled = whole;
  for (size_t i = 0x20A; i < scrambled.size(); i += 3) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
  // ImageMagick draws what a file drew before it ended between two opcodes
  // (which may be nothing) and says nothing: such a file is cut short.
  struct Case {
    const char* what;
    std::string bytes;
    DecoderStatus status;
  } cases[] = {
      {"empty", "", DecoderStatus::NotPict},
      {"header only", whole.substr(0, 512), DecoderStatus::NotPict},
      {"cut after the frame", whole.substr(0, 530), DecoderStatus::CutShort},
      {"cut in the pixel map", whole.substr(0, 700), DecoderStatus::CutShort},
      {"cut in the last rows", whole.substr(0, whole.size() - 40), DecoderStatus::CutShort},
      {"cut before the end opcode", whole.substr(0, whole.size() - 2), DecoderStatus::CutShort},
      {"a scrambled version", scrambled, DecoderStatus::NotPict},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictPicture read = decodePictPicture(byteSpan(c.bytes));
    EXPECT_STREQ(statusName(read.status), statusName(c.status));
    EXPECT_TRUE(read.picture.pixels.empty());
    // ImageMagick's reason, without its source place or an empty name.
    EXPECT_EQ(read.detail.find(" @ "), std::string::npos) << read.detail;
    EXPECT_FALSE(read.detail.ends_with("`'")) << read.detail;
  }
  // Scrambled pixel rows, whole up to the end opcode or not.
  std::string rows = whole;
  for (size_t i = 0x27A; i + 2 < rows.size(); i += 3) rows[i] = static_cast<char>(rows[i] ^ 0x5A);
  const PictPicture read = decodePictPicture(byteSpan(rows));
  EXPECT_NE(read.status, DecoderStatus::Ok);
  EXPECT_TRUE(read.picture.pixels.empty());
}

TEST(PictPicture, APictureCutShortIsRefusedRatherThanShownPartlyBlack) {
  // The header and the first opcodes, no pixels yet: ImageMagick would give
  // a black picture.
  const std::string whole = pictFixture("plasma.pct");
  for (size_t n = 526; n <= 552; ++n) {
    EXPECT_STREQ(statusName(decodePictPicture(byteSpan(whole.substr(0, n))).status), "CutShort") << n;
  }
  // Two bands of pixels: whole, the picture; cut after the first, its lower
  // half would be black.
  const test::PictBands bands = test::inTwoBands(whole);
  const PictPicture both = decodePictPicture(byteSpan(bands.bytes));
  ASSERT_EQ(both.status, DecoderStatus::Ok) << both.detail;
  EXPECT_EQ(both.picture.pixels, test::ppmFixturePixels("plasma.ppm").pixels);
  EXPECT_STREQ(statusName(decodePictPicture(byteSpan(bands.bytes.substr(0, bands.firstEnd))).status), "CutShort");
  // Version 1, whose end opcode is the byte FFh.
  const std::string one = test::versionOnePict();
  EXPECT_EQ(decodePictPicture(byteSpan(one)).status, DecoderStatus::Ok);
  EXPECT_STREQ(statusName(decodePictPicture(byteSpan(one.substr(0, one.size() - 1))).status), "CutShort");
}

TEST(PictPicture, APictureImageMagickDidNotDecodeWhollyIsRefused) {
  // ImageMagick's read succeeds, with the JPEG part it may not decode left
  // black and an error reported beside it.
  const PictPicture read = decodePictPicture(byteSpan(pictFixture("quicktime.pct")));
  EXPECT_EQ(read.status, DecoderStatus::Refused);
  EXPECT_TRUE(read.picture.pixels.empty());
  EXPECT_NE(read.detail.find("JPEG"), std::string::npos) << read.detail;
  // Without ImageMagick's place in its own sources.
  EXPECT_EQ(read.detail.find(" @ "), std::string::npos) << read.detail;
}

TEST(PictPicture, PicturesOverTheLimitsAreRefusedBeforeTheirPixels) {
  const std::string plasma = pictFixture("plasma.pct");
  // The frame alone: refused before ImageMagick sees the file, and answered
  // with its size.
  const PictPicture huge = decodePictPicture(byteSpan(test::withPictFrame(plasma, 30000, 30000)));
  EXPECT_EQ(huge.status, DecoderStatus::TooLarge);
  const std::string answer = pictAnswer(huge);
  const std::optional<DecoderReply> reply = readDecoderReply(byteSpan(answer), kPictDecoder);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, DecoderStatus::TooLarge);
  EXPECT_EQ(reply->width, 30000);
  EXPECT_EQ(reply->height, 30000);
  EXPECT_EQ(decodePictPicture(byteSpan(test::withPictFrame(plasma, 8000, 8000))).status, DecoderStatus::TooLarge);
  EXPECT_EQ(decodePictPicture(byteSpan(test::withPictFrame(plasma, kPictMaxSide + 1, 1))).status,
            DecoderStatus::TooLarge);
  // A small frame around a pixel map over the limits, whole up to its end
  // opcode: ImageMagick's own limits refuse it.
  const PictPicture inner =
      decodePictPicture(byteSpan(test::withPackedRows(test::withInnerRectangles(plasma, 20000, 20000), 20000)));
  EXPECT_EQ(inner.status, DecoderStatus::Refused);
  EXPECT_NE(inner.detail.find("limit"), std::string::npos) << inner.detail;
}

TEST(PictPicture, AClippingRegionMayGiveThePictureItsSize) {
  // The 3 x 2 picture with a clipping region 175 wide: ImageMagick takes
  // the region's size (the 3 pixels drawn, the rest left blank).
  std::string bytes = pictFixture("tiny.pct");
  const std::string clip = std::string("\x00\x01\x00\x0A", 4) + test::be16(0) + test::be16(0) + test::be16(2);
  const size_t at = bytes.find(clip + test::be16(3));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + clip.size(), 2, test::be16(175));
  ASSERT_EQ(readPictFrame(byteSpan(bytes))->width, 3);
  const PictPicture read = decodePictPicture(byteSpan(bytes));
  ASSERT_EQ(read.status, DecoderStatus::Ok);
  EXPECT_EQ(read.picture.width, 175);
  EXPECT_EQ(read.picture.height, 2);
  EXPECT_TRUE(read.picture.valid());
  EXPECT_EQ(read.picture.pixels[0], 0xFF0000u);
}

TEST(PictPicture, TheFrameIsReadAsImageMagickReadsIt) {
  // cutShort: the bytes end before the frame could be told, and all they
  // hold so far may begin a PICT file.
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PictFrame> frame;
    bool cutShort = false;
  } cases[] = {
      {"version 2", frameBytes(0, 0, 30, 40, std::string("\x00\x11\x02\xFF", 4)), PictFrame{40, 30}},
      {"version 1", frameBytes(10, 20, 15, 27, "\x11\x01"), PictFrame{7, 5}},
      {"zeros before the opcode", frameBytes(0, 0, 1, 1, std::string(9, '\0') + "\x11\x01"), PictFrame{1, 1}},
      {"version 2 without FFh", frameBytes(0, 0, 1, 1, std::string("\x00\x11\x02\x00", 4)), std::nullopt},
      {"version 3", frameBytes(0, 0, 1, 1, "\x11\x03"), std::nullopt},
      {"no opcode", frameBytes(0, 0, 1, 1, "\x12\x01"), std::nullopt},
      {"no opcode at the end", frameBytes(0, 0, 1, 1, "\x12"), std::nullopt},
      {"empty frame", frameBytes(0, 0, 0, 5, "\x11\x01"), std::nullopt},
      {"negative side", frameBytes(-1, 0, 5, 5, "\x11\x01"), std::nullopt},
      {"cut before the version", frameBytes(0, 0, 1, 1, "\x11"), std::nullopt, true},
      {"cut before FFh", frameBytes(0, 0, 1, 1, std::string("\x00\x11\x02", 3)), std::nullopt, true},
      {"cut in the zeros", frameBytes(0, 0, 1, 1, std::string(3, '\0')), std::nullopt, true},
      {"cut after the frame", frameBytes(0, 0, 1, 1, ""), std::nullopt, true},
      {"too short", std::string(520, '\0'), std::nullopt, true},
      {"one byte", "x", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto frame = readPictFrame(byteSpan(c.bytes));
    ASSERT_EQ(frame.has_value(), c.frame.has_value());
    if (frame) {
      EXPECT_EQ(frame->width, c.frame->width);
      EXPECT_EQ(frame->height, c.frame->height);
    }
    EXPECT_EQ(pictFrameCutShort(byteSpan(c.bytes)), c.cutShort);
  }
}

TEST(PictPicture, PictNamesAreKnownByTheirExtensionInAnyCase) {
  EXPECT_TRUE(hasPictExtension("/a/back.pct"));
  EXPECT_TRUE(hasPictExtension("back.PICT"));
  EXPECT_TRUE(hasPictExtension(".Pct"));
  EXPECT_FALSE(hasPictExtension("back.pct.png"));
  EXPECT_FALSE(hasPictExtension("pct"));
  EXPECT_FALSE(hasPictExtension("back.pic"));
  EXPECT_FALSE(hasPictExtension(""));
}

TEST(PictPicture, NarrowRowsAreReadPixelForPixelHoweverTheyAreStored) {
  for (const test::IndexedPict& p : test::narrowIndexedPicts()) {
    SCOPED_TRACE(test::nameOf(p));
    const std::string bytes = test::indexedPict(p);
    const PictPicture read = decodePictPicture(byteSpan(bytes));
    ASSERT_EQ(read.status, DecoderStatus::Ok) << statusName(read.status) << ": " << read.detail;
    EXPECT_EQ(read.picture.width, p.width);
    EXPECT_EQ(read.picture.height, p.height);
    EXPECT_EQ(read.picture.pixels, test::pixelsOf(p));
  }
}

TEST(PictPicture, ANarrowFileIsReadAsTheFormatStoresItFirst) {
  // Its rows would unpack to exactly their length too, as 7 x 05 each.
  const PixelBuffer expected = test::ppmFixturePixels("narrow-unpacked.ppm");
  ASSERT_EQ(expected.pixels.size(), 14u);
  EXPECT_EQ(std::vector<uint32_t>(expected.pixels.begin(), expected.pixels.begin() + 3),
            (std::vector<uint32_t>{0x422406, 0x3C16EE, 0x452A0F}));
  const std::string bytes = pictFixture("narrow-unpacked.pct");
  const PictPicture read = decodePictPicture(byteSpan(bytes));
  ASSERT_EQ(read.status, DecoderStatus::Ok) << statusName(read.status) << ": " << read.detail;
  EXPECT_EQ(read.picture.width, 7);
  EXPECT_EQ(read.picture.height, 2);
  EXPECT_EQ(read.picture.pixels, expected.pixels);
}

TEST(PictPicture, TheLargestPictureAllowedIsRead) {
  // As many pixels as allowed (the other shape, 8192 x 2048, is read by the
  // decoder program's test): a row of many colours (packed as literals)
  // after every two of one colour each (packed into runs).
  const auto pixel = [](int x, int y) {
    return y % 3 == 1 ? ((uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u)) >> 8 : 0xFF0000u + uint32_t(y);
  };
  const int side = 4096;
  ASSERT_EQ(int64_t(side) * side, kPictMaxPixels);
  const std::string bytes = test::directColourPict(side, side, pixel);
  const PictPicture read = decodePictPicture(byteSpan(bytes));
  ASSERT_EQ(read.status, DecoderStatus::Ok) << statusName(read.status) << ": " << read.detail;
  ASSERT_EQ(read.picture.width, side);
  ASSERT_EQ(read.picture.height, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (read.picture.pixels[size_t(y) * side + x] != (pixel(x, y) & 0xFFFFFF)) FAIL() << x << "," << y;
    }
  }
}
