#include <gtest/gtest.h>

#include <filesystem>

#include "btd/BTDContents.h"
#include "btd/BTDTestBytes.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

VictoryLocationClass vl(const std::string& name, int32_t value, int32_t x, int32_t y, int32_t exit) {
  return VictoryLocationClass{name, x, y, value, exit};
}

BTDContents readFrom(const std::string& bytes) {
  TempDir dir;
  writeFile(dir.file("m.BTD"), bytes);
  BTDContents r;
  r.Init();
  r.ReadBTD(dir.file("m.BTD"));
  return r;
}

}  // namespace

TEST(BTDContents, NewAndInitialisedRecords) {
  BTDContents r;
  EXPECT_EQ(r.MapIndexNumber, 0);
  EXPECT_EQ(r.GameType, 0);
  EXPECT_EQ(r.VersionNumber, "");
  for (const auto& slot : r.VLs) EXPECT_FALSE(slot);

  r.VLCount = 10;
  r.Init();
  EXPECT_EQ(r.VLCount, 0);
  EXPECT_EQ(r.GameType, 6);
  EXPECT_EQ(r.MapIndexNumber, -1);
  EXPECT_EQ(r.VersionNumber, "19990326");
  for (int i = 0; i < 255; ++i) ASSERT_EQ(r.VLs[i], vl("", 0, -1, -1, -1)) << i;
  EXPECT_FALSE(r.VLs[255]);
  VictoryLocationClass fresh;
  EXPECT_EQ(fresh, vl("", 0, 0, 0, 0));
}

TEST(BTDContents, BinaryReadKeepsNamedRecordsWithPointsInFileOrder) {
  // Slot 1 has no name, slot 3 a name but no points: both are dropped.
  const auto r = readFrom(rawBinaryBTD(10, 17,
                                       {{1, 2, 50, "A", 0xFF},
                                        {9, 9, 100, "", 0xFF},
                                        {3, 4, 200, "B", 0x05},
                                        {5, 5, 0, "NoPoints", 0xFF},
                                        {6, 7, 100, "C", 0xFE}},
                                       "Hill", "Allied", "Axis"));
  EXPECT_EQ(r.GameType, 4);
  EXPECT_EQ(r.VersionNumber, "19990326");
  EXPECT_EQ(r.MapIndexNumber, 17);
  ASSERT_EQ(r.VLCount, 3);
  EXPECT_EQ(r.VLs[0], vl("A", 50, 1, 2, -1));
  EXPECT_EQ(r.VLs[1], vl("B", 200, 3, 4, 5));
  EXPECT_EQ(r.VLs[2], vl("C", 100, 6, 7, -2));
  EXPECT_EQ(r.MapName, "Hill");
  EXPECT_EQ(r.BriefingAllied, "Allied");
  EXPECT_EQ(r.BriefingAxis, "Axis");
}

TEST(BTDContents, SecondNoExitByteIsMappedPerGame) {
  const std::vector<RawVL> vls = {{0, 0, 50, "D9", 0xD9}, {0, 0, 50, "CC", 0xCC}, {0, 0, 50, "FF", 0xFF}};
  const auto cc4 = readFrom(rawBinaryBTD(10, 0, vls, "", "", ""));
  EXPECT_EQ(cc4.VLs[0]->ExitToMap, -1);
  EXPECT_EQ(cc4.VLs[1]->ExitToMap, -52);
  EXPECT_EQ(cc4.VLs[2]->ExitToMap, -1);
  const auto cc5 = readFrom(rawBinaryBTD(16, 0, vls, "", "", ""));
  EXPECT_EQ(cc5.VLs[0]->ExitToMap, -39);
  EXPECT_EQ(cc5.VLs[1]->ExitToMap, -1);
  EXPECT_EQ(cc5.VLs[2]->ExitToMap, -1);
}

TEST(BTDContents, UnrecognisedFileReadsAsSixteenSlotBinary) {
  std::string bytes = "ABCD";
  bytes += '\x21';
  bytes += std::string(32 * 16, '\0');
  const auto r = readFrom(bytes);
  EXPECT_EQ(r.GameType, -1);
  EXPECT_EQ(r.MapIndexNumber, 0x21);
  EXPECT_EQ(r.VersionNumber, "19990326");
  EXPECT_EQ(r.VLCount, 0);
  EXPECT_EQ(r.MapName, "");
}

TEST(BTDContents, TextReadTakesFirstNonEmptyFields) {
  const auto r = readFrom(crlfLines({"19990326", "\t\t7", "\t2", "Bridge\t\t100\t3\t4\t-1", "OnlyName",
                                     "Hill", "Allied\tcut", "\"Axis\""}));
  EXPECT_EQ(r.GameType, 6);
  EXPECT_EQ(r.VersionNumber, "19990326");
  EXPECT_EQ(r.MapIndexNumber, 7);
  ASSERT_EQ(r.VLCount, 2);
  EXPECT_EQ(r.VLs[0], vl("Bridge", 100, 3, 4, -1));
  EXPECT_EQ(r.VLs[1], vl("OnlyName", 0, -1, -1, -1));
  EXPECT_EQ(r.MapName, "Hill");
  EXPECT_EQ(r.BriefingAllied, "Allied");
  EXPECT_EQ(r.BriefingAxis, "\"Axis\"");
}

TEST(BTDContents, TextReadHandlesEmptyAndOddLines) {
  // Empty index and count: no VL lines; the next line is the map name.
  auto r = readFrom(crlfLines({"19990326", "", "", "Hill", "A", "B"}));
  EXPECT_EQ(r.MapIndexNumber, -1);
  EXPECT_EQ(r.VLCount, 0);
  EXPECT_EQ(r.MapName, "Hill");
  // LF and CR files read alike.
  r = readFrom("19990326\n3\n1\nV\t50\t1\t1\t-3\nMap\nA\nB\n");
  EXPECT_EQ(r.VLs[0], vl("V", 50, 1, 1, -3));
  EXPECT_EQ(r.BriefingAxis, "B");
  r = readFrom("19990326\r3\r0\rMap\rA\rB\r");
  EXPECT_EQ(r.MapName, "Map");
  EXPECT_EQ(r.BriefingAxis, "B");
  // A file whose first line ends are its last bytes: the detector's CR LF mode
  // gives the same values as reading it as one line would, since an empty
  // line reads like the end of the file.
  r = readFrom("19990326\r\n\r\n");
  EXPECT_EQ(r.VersionNumber, "19990326");
  EXPECT_EQ(r.MapIndexNumber, -1);
  EXPECT_EQ(r.VLCount, 0);
  EXPECT_EQ(r.MapName, "");
}

// The count line says how many VL lines follow, but only lines actually read
// count, never more than 255 of them, and nothing is read or written past the
// slots.
TEST(BTDContents, CountLineNeverDrivesBeyondTheSlotsOrTheData) {
  const std::vector<std::string> tail = {"Map", "Allied", "Axis"};
  struct Case {
    std::string count;
    int vlLines;
    int32_t expectedCount;
    std::string expectedMapName;
  };
  const Case cases[] = {
      {"0", 0, 0, "Map"},
      {"-1", 0, 0, "Map"},
      {"2", 2, 2, "Map"},
      {"5", 2, 5, ""},  // map name and briefings are taken as VL lines
      {"255", 255, 255, "Map"},
      {"256", 256, 255, "VL255"},
      {"300", 300, 255, "VL255"},
      {"100000", 3, 6, ""},
      {"99999999999", 1, 4, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {"19990326", "1", c.count};
    for (int i = 0; i < c.vlLines; ++i) lines.push_back("VL" + std::to_string(i) + "\t50\t1\t2\t-1");
    lines.insert(lines.end(), tail.begin(), tail.end());
    const auto r = readFrom(crlfLines(lines));
    EXPECT_EQ(r.VLCount, c.expectedCount) << c.count;
    EXPECT_EQ(r.MapName, c.expectedMapName) << c.count;
    EXPECT_FALSE(r.VLs[255]) << c.count;

    TempDir dir;
    ASSERT_TRUE(r.WriteAsciiBTD(dir.file("out.BTD"))) << c.count;
    const auto back = readFrom(readFile(dir.file("out.BTD")));
    EXPECT_EQ(back.VLCount, r.VLCount) << c.count;
    EXPECT_EQ(back.MapName, r.MapName) << c.count;
  }
}

TEST(BTDContents, TextFileWrittenAgainIsByteForByteTheSame) {
  const std::string file = crlfLines({"19990326", "12", "3", "Bridge\t50\t3\t0\t-3", std::string("Caf\xE9\t100\t5\t5\t-1", 15),
                                      "Exit\t50\t0\t9\t14", "Hill 112", "\"Allied briefing, with quotes\"",
                                      std::string("Axis \x93text\x94", 12)});
  TempDir dir;
  writeFile(dir.file("in.BTD"), file);
  BTDContents r;
  r.Init();
  r.ReadBTD(dir.file("in.BTD"));
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("out.BTD")));
  EXPECT_EQ(readFile(dir.file("out.BTD")), file);
}

TEST(BTDContents, BinaryFileWrittenAsTextGivesTheExpectedText) {
  TempDir dir;
  writeFile(dir.file("in.BTD"), rawBinaryBTD(16, 33, {{4, 5, 50, "Bridge", 0xFE}, {10, 11, 200, "Town", 0xCC}},
                                             "Hill", "Allied", std::string("Line1\r\nLine2", 12)));
  BTDContents r;
  r.Init();
  r.ReadBTD(dir.file("in.BTD"));
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("out.BTD")));
  // The briefing's line break cannot be held by one line: it becomes a blank.
  EXPECT_EQ(readFile(dir.file("out.BTD")),
            crlfLines({"19990326", "33", "2", "Bridge\t50\t4\t5\t-2", "Town\t200\t10\t11\t-1", "Hill", "Allied",
                       "Line1 Line2"}));
}

TEST(BTDContents, TabsInBinaryTextsBecomeBlanksSoTheTextFormReadsBackTheSame) {
  // A TAB in a name would shift the VL's fields ("Big", "Hill", 50, ... turns
  // the Mega-Y into the exit), and one in a one-value line would cut it.
  TempDir dir;
  writeFile(dir.file("in.BTD"),
            rawBinaryBTD(10, 2, {{3, 9, 50, "Big\tHill", 0xFF}}, "Map\tX", "\tgo\tnorth", "hold\t"));
  BTDContents r;
  r.Init();
  r.ReadBTD(dir.file("in.BTD"));
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("out.BTD")));
  EXPECT_EQ(readFile(dir.file("out.BTD")),
            crlfLines({"19990326", "2", "1", "Big Hill\t50\t3\t9\t-1", "Map X", " go north", "hold "}));
  const BTDContents back = readFrom(readFile(dir.file("out.BTD")));
  ASSERT_EQ(back.VLCount, 1);
  EXPECT_EQ(*back.VLs[0], vl("Big Hill", 50, 3, 9, -1));
  EXPECT_EQ(back.MapName, "Map X");
  EXPECT_EQ(back.BriefingAllied, " go north");
  EXPECT_EQ(back.BriefingAxis, "hold ");
}

TEST(BTDContents, AnEmptyVLNameWrittenAsTextKeepsTheOtherFieldsInPlace) {
  // Found by fuzzing: an empty VL line read from a text file was written with
  // an empty first field, which the reader skips, so the VL came back as
  // name "0" with 0 points turned into -1 and its exit lost.
  const BTDContents r = readFrom(crlfLines({"19990326", "4", "2", "A\t50\t1\t2\t-1", "", "Map", "B1", "B2"}));
  ASSERT_EQ(r.VLCount, 2);
  EXPECT_EQ(*r.VLs[1], vl("", 0, -1, -1, -1));
  TempDir dir;
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("out.BTD")));
  EXPECT_EQ(readFile(dir.file("out.BTD")),
            crlfLines({"19990326", "4", "2", "A\t50\t1\t2\t-1", " \t0\t-1\t-1\t-1", "Map", "B1", "B2"}));
  const BTDContents back = readFrom(readFile(dir.file("out.BTD")));
  ASSERT_EQ(back.VLCount, 2);
  EXPECT_EQ(*back.VLs[0], vl("A", 50, 1, 2, -1));
  EXPECT_EQ(*back.VLs[1], vl(" ", 0, -1, -1, -1));
  EXPECT_EQ(back.MapName, "Map");
}

TEST(BTDContents, WriterCountLineMatchesTheLinesWritten) {
  TempDir dir;
  BTDContents r;
  r.Init();
  r.MapName = "M";
  EXPECT_TRUE(r.WriteAsciiBTD(dir.file("a.BTD")));
  EXPECT_EQ(readFile(dir.file("a.BTD")), crlfLines({"19990326", "-1", "0", "M", "", ""}));

  // A count beyond the slots, and slot 255 without a VL: 255 lines and a count of 255.
  r.VLCount = 256;
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("b.BTD")));
  auto text = readFile(dir.file("b.BTD"));
  EXPECT_EQ(text.substr(0, 21), "19990326\r\n-1\r\n255\r\n \t");
  r.VLCount = 100000;
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("c.BTD")));
  EXPECT_EQ(readFile(dir.file("c.BTD")), text);
  r.VLCount = -1;
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("d.BTD")));
  EXPECT_EQ(readFile(dir.file("d.BTD")), readFile(dir.file("a.BTD")));
}

TEST(BTDContents, WriterRefusesAFolderAndAMissingFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("x.BTD"));
  BTDContents r;
  r.Init();
  std::string error;
  EXPECT_FALSE(r.WriteAsciiBTD(dir.file("x.BTD"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("x.BTD")));
  EXPECT_FALSE(r.WriteAsciiBTD(dir.file("no/such.BTD")));
  EXPECT_FALSE(r.WriteAsciiBTD(""));
}

TEST(BTDContents, TruncatedAndEmptyFilesLoadSafely) {
  std::vector<RawVL> vls(16, RawVL{1, 1, 50, "V", 0xFF});
  const auto full = rawBinaryBTD(16, 7, vls, "Map", "A", "B");
  TempDir dir;
  // Each prefix length that changes what a reader reaches. Every prefix
  // detects as CC4 (shorter than 8718 bytes) and so reads ten slots.
  for (size_t n : {0, 1, 3, 4, 5, 6, 36, 37, 38, 100, 324, 325, 326, 516, 517, 518, 4621, 4622, 4623, 8717}) {
    writeFile(dir.file("t.BTD"), full.substr(0, n));
    BTDContents r;
    r.Init();
    r.ReadBTD(dir.file("t.BTD"));
    EXPECT_EQ(r.GameType, n < 4 ? -1 : 4) << n;
    // A record cut short is taken when its points and the first byte of its name are there.
    int32_t expected = 0;
    for (int i = 0; i < 10; ++i) expected += int64_t(n) - (5 + 32 * i) >= 9 ? 1 : 0;
    EXPECT_EQ(r.VLCount, expected) << n;
    EXPECT_EQ(r.MapIndexNumber, n > 4 ? 7 : -1) << n;
  }
  writeFile(dir.file("t.BTD"), full);
  BTDContents whole;
  whole.ReadBTD(dir.file("t.BTD"));
  EXPECT_EQ(whole.VLCount, 16);
  EXPECT_EQ(whole.MapName, "Map");
  // The same for the text form.
  const auto text = crlfLines({"19990326", "4", "2", "A\t50\t1\t1\t-1", "B\t50\t2\t2\t-1", "Map", "Al", "Ax"});
  for (size_t n = 0; n <= text.size(); ++n) {
    writeFile(dir.file("t.BTD"), text.substr(0, n));
    BTDContents r;
    r.Init();
    r.ReadBTD(dir.file("t.BTD"));
    EXPECT_LE(r.VLCount, 2) << n;
  }
  BTDContents r;
  r.Init();
  r.MapName = "kept";
  r.ReadBTD(dir.file("missing.BTD"));
  EXPECT_EQ(r.GameType, -1);
  EXPECT_EQ(r.MapName, "kept");
  r.ReadBTD("");
  EXPECT_EQ(r.GameType, -1);
}
