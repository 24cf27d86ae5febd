#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "btd/BTDTestBytes.h"
#include "btd/MapDataFile.h"
#include "support/BytesRead.h"
#include "support/HangGuard.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(MapDataFile, SizeLinesInMegaTiles) {
  struct Case {
    const char* line;
    int32_t mega;
  };
  const Case cases[] = {
      {"120 X Max", 40}, {"119 X Max", 39}, {"2 X Max", 0},     {"X Max", 0},         {"-10 X Max", -3},
      {"120", 40},       {"120\tX Max", 40}, {"", 0},           {"99999999999 X", 715827882},
  };
  for (const auto& c : cases) EXPECT_EQ(megaTilesOfSizeLine(c.line), c.mega) << '"' << c.line << '"';
}

TEST(MapDataFile, ReadsNameAndSizeFromTheFirstFourLines) {
  TempDir dir;
  struct Case {
    std::string bytes;
    std::string name;
    int32_t x, y;
  };
  const Case cases[] = {
      {"10\r\nHill\r\n120 X Max\r\n90 Y Max\r\nrest\r\n", "Hill", 40, 30},
      {"10\nHill\n120 X Max\n90 Y Max\n", "Hill", 40, 30},
      {"10\rHill\r", "Hill", 0, 0},
      {"10 Hill 120 X Max", "", 0, 0},  // no line end: one line
      {"", "", 0, 0},
  };
  for (const auto& c : cases) {
    writeFile(dir.file("Hill.TXT"), c.bytes);
    const auto info = readMapDataFile(dir.file("Hill.TXT"));
    ASSERT_TRUE(info) << testing::PrintToString(c.bytes);
    EXPECT_EQ(info->mapName, c.name) << testing::PrintToString(c.bytes);
    EXPECT_EQ(info->megaX, c.x) << testing::PrintToString(c.bytes);
    EXPECT_EQ(info->megaY, c.y) << testing::PrintToString(c.bytes);
  }
  EXPECT_FALSE(readMapDataFile(dir.file("missing.TXT")));
  std::filesystem::create_directory(dir.file("folder.TXT"));
  EXPECT_FALSE(readMapDataFile(dir.file("folder.TXT")));
}

// A data file of 2 GiB of zero bytes, without any line end: its first line
// does not end within the bytes read, so no line is there (no name, size 0
// by 0), and what is read stays within the bound: the bytes read are
// counted, so the work is bounded whatever the machine's speed.
TEST(MapDataFile, AHugeFileWithoutLineEndsIsReadOnlyToTheBound) {
  TempDir dir;
  const std::string path = dir.file("MAP.TXT");
  { std::ofstream create(path); }
  std::filesystem::resize_file(path, uint64_t(2) << 30);  // sparse
  HangGuard guard(20, "reading a map data file of 2 GiB without a line end");
  const uint64_t before = bytesReadSoFar();
  const auto info = readMapDataFile(path);
  const uint64_t read = bytesReadSoFar() - before;
  ASSERT_TRUE(info);
  EXPECT_EQ(info->mapName, "");
  EXPECT_EQ(info->megaX, 0);
  EXPECT_EQ(info->megaY, 0);
  // The look at the counter reads a few bytes of its own.
  EXPECT_LE(read, kMapDataHeadLimit + 256);
}

// In a file longer than the bound, the lines that end within it are read;
// a line the bound cuts counts as missing, with every line after it.
TEST(MapDataFile, OnlyLinesThatEndWithinTheBoundAreRead) {
  TempDir dir;
  const std::string rest(2 * kMapDataHeadLimit, 'x');
  struct Case {
    std::string bytes;
    std::string name;
    int32_t x, y;
  };
  const Case cases[] = {
      {crlfLines({"10", "Hill", "120 X Max", "90 Y Max"}) + rest, "Hill", 40, 30},
      {crlfLines({"10", "Hill", "120 X Max"}) + "90" + rest, "Hill", 40, 0},
      {crlfLines({"10"}) + std::string(kMapDataHeadLimit, 'N') + crlfLines({"", "120 X Max", "90 Y Max"}),
       "", 0, 0},
      {"10\rHill\r120 X Max\r90 Y Max\r" + rest, "Hill", 40, 30},
  };
  for (const auto& c : cases) {
    writeFile(dir.file("Hill.TXT"), c.bytes);
    const auto info = readMapDataFile(dir.file("Hill.TXT"));
    ASSERT_TRUE(info) << c.bytes.substr(0, 40);
    EXPECT_EQ(info->mapName, c.name) << c.bytes.substr(0, 40);
    EXPECT_EQ(info->megaX, c.x) << c.bytes.substr(0, 40);
    EXPECT_EQ(info->megaY, c.y) << c.bytes.substr(0, 40);
  }
}
