// The walk over a PICT file's opcodes finds the end-of-picture opcode of
// every whole file, in version 1 and 2, and of none cut anywhere before it:
// between two opcodes, inside one, or after a first band of pixels.

#include "pictures/PictOpcodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/PictFrame.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"

using namespace torvek;
using test::byteSpan;

namespace {

const char* endName(PictEnd end) {
  switch (end) {
    case PictEnd::Reached: return "Reached";
    case PictEnd::CutShort: return "CutShort";
    case PictEnd::Unreadable: return "Unreadable";
  }
  return "?";
}

}  // namespace

TEST(PictOpcodes, EveryWholeFileReachesItsEndAndEveryShorterOneIsCutShort) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"tiny (rows too short to pack)", test::pictFixture("tiny.pct")},
      {"plasma (true colour, packed rows)", test::pictFixture("plasma.pct")},
      {"palette (a colour table)", test::pictFixture("palette.pct")},
      {"narrow (rows under 8 bytes, packed all the same)", test::pictFixture("narrow.pct")},
      {"QuickTime data", test::pictFixture("quicktime.pct")},
      {"in two bands", test::inTwoBands(test::pictFixture("plasma.pct")).bytes},
      {"version 1", test::versionOnePict()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.bytes.size(), 530u);
    EXPECT_STREQ(endName(walkPictOpcodes(byteSpan(c.bytes))), "Reached");
    // Past the frame, wherever the file is cut.
    for (size_t n = 522; n < c.bytes.size(); ++n) {
      const PictEnd end = walkPictOpcodes(byteSpan(c.bytes).first(n));
      ASSERT_EQ(end, PictEnd::CutShort) << n << " bytes: " << endName(end);
    }
  }
}

TEST(PictOpcodes, BytesAfterTheEndOpcodeDoNotMatter) {
  const std::string plasma = test::pictFixture("plasma.pct");
  EXPECT_EQ(walkPictOpcodes(byteSpan(plasma + std::string(64, '\xAB'))), PictEnd::Reached);
  // In version 2 the end opcode is the word 00FFh: FFh alone is none.
  EXPECT_EQ(walkPictOpcodes(byteSpan(plasma.substr(0, plasma.size() - 2) + "\xFF")), PictEnd::CutShort);
}

TEST(PictOpcodes, AFirstBandWithoutTheSecondIsCutShort) {
  const test::PictBands bands = test::inTwoBands(test::pictFixture("plasma.pct"));
  ASSERT_GT(bands.firstEnd, 0u);
  EXPECT_EQ(walkPictOpcodes(byteSpan(bands.bytes).first(bands.firstEnd)), PictEnd::CutShort);
}

TEST(PictOpcodes, WhatImageMagickRefusesTooStopsTheWalk) {
  const std::string plasma = test::pictFixture("plasma.pct");
  std::string badVersion = plasma;
  badVersion[0x20C] = '\x03';  // 0011 03FF
  EXPECT_EQ(walkPictOpcodes(byteSpan(badVersion)), PictEnd::Unreadable);
  // A packed row that claims no bytes.
  std::string emptyRow = plasma;
  emptyRow[0x27A] = '\0';
  EXPECT_EQ(walkPictOpcodes(byteSpan(emptyRow)), PictEnd::Unreadable);
  EXPECT_EQ(walkPictOpcodes(byteSpan(std::string())), PictEnd::CutShort);
}


TEST(PictOpcodes, NarrowRowsAreWalkedAsTheFileHoldsThemAndEveryCutIsCutShort) {
  for (const test::IndexedPict& p : test::narrowIndexedPicts()) {
    SCOPED_TRACE(test::nameOf(p));
    const std::string bytes = test::indexedPict(p);
    std::string forImageMagick;
    ASSERT_STREQ(endName(walkPictOpcodes(byteSpan(bytes), &forImageMagick)), "Reached");
    // ImageMagick is given the rows unpacked: the file as the format has it.
    test::IndexedPict unpacked = p;
    unpacked.packedNarrowRows = false;
    EXPECT_EQ(forImageMagick, p.packedNarrowRows ? test::indexedPict(unpacked) : std::string());
    for (size_t n = 522; n < bytes.size(); ++n) {
      const PictEnd end = walkPictOpcodes(byteSpan(bytes).first(n));
      ASSERT_EQ(end, PictEnd::CutShort) << n << " bytes: " << endName(end);
    }
  }
}

TEST(PictOpcodes, ImageMagicksNarrowFilesAreWalkedToTheirEnd) {
  // A 7 x 5 palette picture as ImageMagick writes it: each row of 7 bytes
  // packed, a count byte first, then a pad byte and the end opcode.
  test::IndexedPict p;
  p.width = 7;
  p.height = 5;
  for (int i = 0; i < 35; ++i) p.colours.push_back(0x030507u * uint32_t(i));
  for (int i = 0; i < 35; ++i) p.indexes.push_back(uint8_t(34 - i));
  p.packedNarrowRows = true;
  const std::string bytes = test::indexedPict(p);
  EXPECT_EQ(bytes.size() % 2, 0u);
  EXPECT_EQ(walkPictOpcodes(byteSpan(bytes)), PictEnd::Reached);
  // A row that unpacks to fewer or more bytes is no packed row: the rows
  // are then taken as stored, and the walk runs into the pixels.
  const size_t rows = bytes.size() - 2 - 5 * 9 - 1;
  ASSERT_EQ(bytes[rows], '\x08');
  std::string shorter = bytes;
  shorter[rows + 1] = '\x05';  // 6 literal bytes, and one more as a header
  EXPECT_NE(walkPictOpcodes(byteSpan(shorter)), PictEnd::Reached);
}

TEST(PictOpcodes, NarrowRowsAreReadUnpackedUnlessThatCannotBeTheFile) {
  // Three rows of 02 FE 05 read packed are 3 x 05; read unpacked, index FEh
  // stands past a table of 8 colours.
  test::IndexedPict pastTable;
  pastTable.width = 3;
  pastTable.height = 3;
  for (int i = 0; i < 8; ++i) pastTable.colours.push_back(0x102030u * uint32_t(i));
  pastTable.indexes.assign(9, 5);
  pastTable.packedNarrowRows = true;
  // Four one-byte rows of 02 00 1E read unpacked take 4 bytes, and the
  // opcodes after them are 001E, then 0200h, which the format reserves.
  test::IndexedPict reserved;
  reserved.bitsPerPixel = 1;
  reserved.width = 8;
  reserved.height = 4;
  reserved.colours = {0xFFFFFF, 0x000000};
  for (int i = 0; i < 32; ++i) reserved.indexes.push_back(uint8_t((0x1E >> (7 - i % 8)) & 1));
  reserved.packedNarrowRows = true;
  const auto unpackedCopy = [](test::IndexedPict p) {
    p.packedNarrowRows = false;
    return test::indexedPict(p);
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string forImageMagick;  // empty: the file itself
  } cases[] = {
      // Its rows would unpack to exactly their length, and the opcodes after
      // them would lead to the end opcode: it is read as it stands.
      {"stored unpacked (first row 02 FA 05 02 FA 05 00)", test::pictFixture("narrow-unpacked.pct"), ""},
      {"a colour index past the table when read unpacked", test::indexedPict(pastTable), unpackedCopy(pastTable)},
      {"a reserved opcode when read unpacked", test::indexedPict(reserved), unpackedCopy(reserved)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string forImageMagick = "left over";
    ASSERT_STREQ(endName(walkPictOpcodes(byteSpan(c.bytes), &forImageMagick)), "Reached");
    EXPECT_EQ(forImageMagick, c.forImageMagick);
  }
  // ImageMagick's 966-byte file runs out when read unpacked.
  std::string forImageMagick;
  ASSERT_EQ(walkPictOpcodes(byteSpan(test::pictFixture("narrow.pct")), &forImageMagick), PictEnd::Reached);
  EXPECT_FALSE(forImageMagick.empty());
  std::string again = "left over";
  EXPECT_EQ(walkPictOpcodes(byteSpan(forImageMagick), &again), PictEnd::Reached);
  EXPECT_EQ(again, "");
}

TEST(PictOpcodes, ALargePixelMapIsGivenToImageMagickInBands) {
  // Just over the band size: two bands, the second of one row.
  const uint16_t width = 2048;
  const auto rows = static_cast<uint16_t>(kPictBandPixels / width + 1);
  const auto pixel = [](int x, int y) { return uint32_t(x * 3 + y * 5) & 0xFFFFFF; };
  const std::string whole = test::directColourPict(width, rows, pixel);
  std::string forImageMagick;
  ASSERT_EQ(walkPictOpcodes(byteSpan(whole), &forImageMagick), PictEnd::Reached);
  ASSERT_FALSE(forImageMagick.empty());
  // The same rows after a second head of 70 bytes (and a pad byte where
  // the first band ends at an odd place), each band within the size.
  EXPECT_GE(forImageMagick.size(), whole.size() + 70);
  EXPECT_LE(forImageMagick.size(), whole.size() + 71);
  std::string again;
  EXPECT_EQ(walkPictOpcodes(byteSpan(forImageMagick), &again), PictEnd::Reached);
  EXPECT_TRUE(again.empty());
  // A pixel map at the band size is given as it is.
  EXPECT_EQ(walkPictOpcodes(byteSpan(test::directColourPict(width, rows - 1, pixel)), &forImageMagick),
            PictEnd::Reached);
  EXPECT_TRUE(forImageMagick.empty());
}
