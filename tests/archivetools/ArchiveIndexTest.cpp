// The readers of an archive's index and image records: values back, never a
// word to the user.

#include <gtest/gtest.h>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/ImageExport.h"
#include "archivetools/PixArchive.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using namespace torvek::test;

// readArchiveIndex reads a 12-byte header (four magic bytes, one 32-bit field, the entry count)
// and then count index entries of 48 bytes each, as the offsets 12 + 48 in the cases show. A count
// outside 1 to 1500 is refused before the index is read. A short index still reports how many
// whole entries it held: 12 + 48 + 40 bytes gives one. Missing pixel data is no error here, and a
// foreign magic shows only through magicMatches.
TEST(ArchiveIndex, ReportsWhatItFoundAsAValue) {
  // A is 2 x 2 (8 bytes) and B is 1 x 1 (2 bytes); the index spans bytes 12 to 107 and the pixels
  // start at 108.
  const std::string pix = pixArchive({{"A", 2, 2, pixelBytes(4, 1)}, {"B", 1, 1, pixelBytes(1, 2)}});
  struct Case {
    const char* what;
    std::string bytes;
    ArchiveIndexError error;
    std::string magic;
    int32_t count;
    int32_t entriesInFile;
  } cases[] = {
      {"empty", "", ArchiveIndexError::EmptyFile, "", 0, 0},
      {"two bytes", "PI", ArchiveIndexError::HeaderEnd, "PI", 0, 0},
      {"no count", pix.substr(0, 10), ArchiveIndexError::HeaderEnd, "PICS", 0, 0},
      {"count 0", pix.substr(0, 8) + le32(0), ArchiveIndexError::CountOutOfBounds, "PICS", 0, 0},
      {"count 1501", pix.substr(0, 8) + le32(1501), ArchiveIndexError::CountOutOfBounds, "PICS", 0, 0},
      {"whole", pix, ArchiveIndexError::None, "PICS", 2, 2},
      {"index cut in entry 1", pix.substr(0, 12 + 48 + 40), ArchiveIndexError::IndexEnd, "PICS", 2, 1},
      {"index cut after entry 0", pix.substr(0, 12 + 48), ArchiveIndexError::IndexEnd, "PICS", 2, 1},
      {"index whole, no pixels", pix.substr(0, 12 + 96), ArchiveIndexError::None, "PICS", 2, 2},
      {"other magic", "GADG" + pix.substr(4), ArchiveIndexError::None, "GADG", 2, 2},
  };
  for (const auto& c : cases) {
    // A fresh scripted UI per case collects any message, so a message from one case can't hide in
    // another.
    ScopedScriptedUi ui;
    const ArchiveIndex index = readArchiveIndex(BinaryReader::fromBytes(c.bytes), kPixMagic, kPixIndexEntrySize);
    EXPECT_EQ(index.error, c.error) << c.what;
    EXPECT_EQ(index.magicFound, c.magic) << c.what;
    EXPECT_EQ(index.magicMatches, c.magic == "PICS") << c.what;
    EXPECT_EQ(index.count, c.count) << c.what;
    EXPECT_EQ(index.entriesInFile, c.entriesInFile) << c.what;
    if (c.error == ArchiveIndexError::None) {
      // On success bytes is exactly the raw index, count times 48 bytes from offset 12: 96 bytes
      // for the two entries. On any error it stays empty.
      EXPECT_EQ(index.bytes, pix.substr(12, 48 * size_t(c.count))) << c.what;
    } else {
      EXPECT_TRUE(index.bytes.empty()) << c.what;
    }
    EXPECT_TRUE(ui.messages.empty()) << c.what;
  }
}

// locateArchiveImage gives how many of an image's width x height x 2 bytes lie in a file of the
// given length, counted in whole 2-byte pixels, and whether all of them do. Traced: 2 x 2 at 100
// needs 8 bytes; a 108-byte file holds all 8, and a 105-byte one leaves 5, kept as 4. A zero-area
// image is intact even at offset -7. A width of 0x10000 gives nothing, though its 131072 bytes
// would fit the 1 MiB file. 65535 x 65535 x 2 needs more than 32 bits, and the 64-bit count keeps
// the 10 bytes a 20-byte file holds.
TEST(ArchiveIndex, WhatAnArchiveHoldsOfAnImage) {
  struct Case {
    int32_t width, height, offset;
    uint64_t length;
    uint64_t bytes;
    bool intact;
  } cases[] = {
      {2, 2, 100, 108, 8, true},     {2, 2, 100, 105, 4, false},   {2, 2, 100, 100, 0, false},
      {0, 5, -7, 10, 0, true},       {2, 2, -1, 108, 0, false},    {-1, 2, 100, 108, 0, false},
      {0x10000, 1, 0, 1 << 20, 0, false}, {65535, 65535, 10, 20, 10, false},
  };
  for (const auto& c : cases) {
    const ArchiveImage image = locateArchiveImage(c.width, c.height, c.offset, c.length);
    EXPECT_EQ(image.bytesInFile, c.bytes) << c.width << "x" << c.height << "@" << c.offset;
    EXPECT_EQ(image.intact, c.intact) << c.width << "x" << c.height << "@" << c.offset;
  }
}

// gdgRecordsInFile counts the 16-byte image records of an entry's table that lie wholly in the
// file. From offset 100, a 148-byte file holds 3 and a 147-byte file 2, whatever the count claims
// beyond that. A table offset of 0, or one past the end, gives none.
TEST(ArchiveIndex, GadgetTablesAreCountedOncePerTable) {
  // Only the image count and table offset vary; the other two fields stay fixed.
  const auto entry = [](int32_t count, int32_t offset) { return GdgIndexEntry{"E", 9, count, offset}; };
  EXPECT_EQ(gdgRecordsInFile(entry(3, 100), 148), 3u);
  EXPECT_EQ(gdgRecordsInFile(entry(3, 100), 147), 2u);
  EXPECT_EQ(gdgRecordsInFile(entry(INT32_MAX, 100), 148), 3u);
  EXPECT_EQ(gdgRecordsInFile(entry(3, 0), 1000), 0u);
  EXPECT_EQ(gdgRecordsInFile(entry(3, 5000), 1000), 0u);
  // Shared tables once, the longest of them; other tables add up.
  EXPECT_EQ(gdgTableBytesInFile({entry(3, 100), entry(3, 100), entry(2, 100), entry(1, 300)}, 1000), 64u);
  // Above, the three entries at 100 count once, as their longest table: 3 records or 48 bytes. The
  // entry at 300 adds 16, giving 64. Here the tables start 16 bytes apart, so although they
  // overlap they are not shared and add up: 10 records each, 160 + 160 = 320.
  EXPECT_EQ(gdgTableBytesInFile({entry(10, 100), entry(10, 116)}, 1000), 320u);
}
