#include <gtest/gtest.h>

#include <filesystem>

#include "btd/MapDataFile.h"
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
