// The walk over a PICT file's opcodes finds the end-of-picture opcode of
// every whole file, in version 1 and 2, and of none cut anywhere before it:
// between two opcodes, inside one, or after a first band of pixels.

#include "pictures/PictOpcodes.h"

#include <gtest/gtest.h>

#include <string>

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
