/*
 * Tests BTDContents, the record of one BTD file, which reads either the binary form or the
 * tab-separated text form and writes the text form. Bytes reach it through a temporary file or
 * directly through ReadBTDBytes, and the slots, count, map name and briefings are checked after
 * each read. A failed read returns a reason and leaves the earlier map index, count and map name
 * in place, and a written text file must read back to the same record. The text form is a version
 * line, a map index line, a count line, one line per VL, then the map name and two briefing lines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "btd/BTDContents.h"
#include "btd/BTDFormat.h"
#include "btd/BTDTestBytes.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Takes the value before the position, while VictoryLocationClass stores name, x, y, value and
// exit.
VictoryLocationClass vl(const std::string& name, int32_t value, int32_t x, int32_t y, int32_t exit) {
  return VictoryLocationClass{name, x, y, value, exit};
}

// Writes the bytes to a temporary file and reads it into a freshly initialised record; the reason
// string that ReadBTD returns is dropped.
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
  // A record that was never initialised has game type 0, no version and empty slots.
  EXPECT_EQ(r.MapIndexNumber, 0);
  EXPECT_EQ(r.GameType, 0);
  EXPECT_EQ(r.VersionNumber, "");
  for (const auto& slot : r.VLs) EXPECT_FALSE(slot);

  r.VLCount = 10;
  // Init clears the count and sets game type 6, map index -1 and the version '19990326'. It fills
  // slots 0 to 254 with an empty VL that has 0 points and -1 for the other numbers; slot 255 stays
  // empty.
  r.Init();
  EXPECT_EQ(r.VLCount, 0);
  EXPECT_EQ(r.GameType, 6);
  EXPECT_EQ(r.MapIndexNumber, -1);
  EXPECT_EQ(r.VersionNumber, "19990326");
  for (int i = 0; i < 255; ++i) ASSERT_EQ(r.VLs[i], vl("", 0, -1, -1, -1)) << i;
  EXPECT_FALSE(r.VLs[255]);
  VictoryLocationClass fresh;
  // A default VictoryLocationClass differs from an initialised one: all its numbers are 0.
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
  // A 10-slot file reads as game type 4 and the version is set all the same. The three kept VLs
  // close up in file order, and the exit bytes 0xFF, 0x05 and 0xFE become -1, 5 and -2.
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
  // In a 10-slot file 0xD9 means no exit (-1) and 0xCC stays -52; in a 16-slot file it is the
  // other way round, and 0xFF is -1 in both.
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
  bytes += "Map";
  bytes.resize(kBTDSizeCC4, '\0');
  const auto r = readFrom(bytes);
  // Leading bytes that are not recognised give game type -1 and the 16-slot layout, so the name at
  // 5 + 512 = 517 is found even though the file has the CC4 size; the zero records yield no VLs.
  EXPECT_EQ(r.GameType, -1);
  EXPECT_EQ(r.MapIndexNumber, 0x21);
  EXPECT_EQ(r.VersionNumber, "19990326");
  EXPECT_EQ(r.VLCount, 0);
  EXPECT_EQ(r.MapName, "Map");
}

TEST(BTDContents, TextReadTakesFirstNonEmptyFields) {
  // Empty fields are skipped, so '\t\t7' gives 7 and the empty field after 'Bridge' does not shift
  // its numbers. A line holding only a name gets 0 points and -1 for the rest, and on one-value
  // lines only the first field counts, with its quotes kept.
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
  // An empty index line leaves -1 and an empty count line leaves 0.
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
  // Without any line end the file is its version line alone; with one, it
  // must hold the six lines of a BTD without VLs.
  r.Init();
  // Only the version line's first field is taken, and the other fields keep their Init values.
  EXPECT_EQ(r.ReadBTDBytes("19990326\t7"), "");
  EXPECT_EQ(r.VersionNumber, "19990326");
  EXPECT_EQ(r.MapIndexNumber, -1);
  EXPECT_EQ(r.MapName, "");
  EXPECT_EQ(r.ReadBTDBytes("19990327\r\n\r\n"),
            "too few lines for a text BTD, which has at least 6; the file ends after line 2");
  // The failed read leaves the version from the earlier read.
  EXPECT_EQ(r.VersionNumber, "19990326");
}

// The count line says how many VL lines follow, but never more than 255 of
// them are read, and nothing is read or written past the slots; a file with
// fewer lines than the count line announces is not read at all.
TEST(BTDContents, CountLineNeverDrivesBeyondTheSlotsOrTheData) {
  const std::vector<std::string> tail = {"Map", "Allied", "Axis"};
  struct Case {
    std::string count;
    int vlLines;
    int32_t expectedCount;
    std::string expectedMapName;
    bool cutShort = false;
  };
  // '-1' counts as 0, and '256' and '300' stop at 255 VL lines, so the next VL line is taken as
  // the map name. A count larger than the lines present, even one beyond int32, makes the file too
  // short and leaves the record as Init made it.
  const Case cases[] = {
      {"0", 0, 0, "Map"},
      {"-1", 0, 0, "Map"},
      {"2", 2, 2, "Map"},
      {"5", 2, 0, "", true},
      {"255", 255, 255, "Map"},
      {"256", 256, 255, "VL255"},
      {"300", 300, 255, "VL255"},
      {"100000", 3, 0, "", true},
      {"99999999999", 1, 0, "", true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {"19990326", "1", c.count};
    for (int i = 0; i < c.vlLines; ++i) lines.push_back("VL" + std::to_string(i) + "\t50\t1\t2\t-1");
    lines.insert(lines.end(), tail.begin(), tail.end());
    BTDContents r;
    r.Init();
    const std::string why = r.ReadBTDBytes(crlfLines(lines));
    EXPECT_EQ(why.find("too few lines") != std::string::npos, c.cutShort) << c.count << ": " << why;
    EXPECT_EQ(r.VLCount, c.expectedCount) << c.count;
    EXPECT_EQ(r.MapName, c.expectedMapName) << c.count;
    // Slot 255 is never filled.
    EXPECT_FALSE(r.VLs[255]) << c.count;

    TempDir dir;
    // Whatever was read, writing it and reading the output back gives the same count and map name.
    ASSERT_TRUE(r.WriteAsciiBTD(dir.file("out.BTD"))) << c.count;
    const auto back = readFrom(readFile(dir.file("out.BTD")));
    EXPECT_EQ(back.VLCount, r.VLCount) << c.count;
    EXPECT_EQ(back.MapName, r.MapName) << c.count;
  }
}

// Windows-1252 bytes and quoted briefings must pass through a read and a write unchanged.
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
  // A 16-slot file whose exit bytes 0xFE and 0xCC read as -2 and -1.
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
  // Each TAB becomes one blank, leading and trailing ones included, so the texts keep their
  // length.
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
  // An empty text line becomes a VL with an empty name, 0 points and -1 for the rest.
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
  // With no VLs the count line is 0 and the empty briefings become empty lines; the index line
  // shows Init's -1.
  EXPECT_EQ(readFile(dir.file("a.BTD")), crlfLines({"19990326", "-1", "0", "M", "", ""}));

  // A count beyond the slots, and slot 255 without a VL: 255 lines and a count of 255.
  r.VLCount = 256;
  // A count above 255 writes 255 lines, and the first starts with a blank for slot 0's empty name.
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("b.BTD")));
  auto text = readFile(dir.file("b.BTD"));
  EXPECT_EQ(text.substr(0, 21), "19990326\r\n-1\r\n255\r\n \t");
  r.VLCount = 100000;
  ASSERT_TRUE(r.WriteAsciiBTD(dir.file("c.BTD")));
  EXPECT_EQ(readFile(dir.file("c.BTD")), text);
  // A negative count is written as 0, which matches the first file.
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
  // The write fails with a message and creates nothing inside the folder.
  EXPECT_FALSE(r.WriteAsciiBTD(dir.file("x.BTD"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("x.BTD")));
  EXPECT_FALSE(r.WriteAsciiBTD(dir.file("no/such.BTD")));
  // A missing parent folder and an empty path also fail.
  EXPECT_FALSE(r.WriteAsciiBTD(""));
}

TEST(BTDContents, AFileCutShortIsNotReadAndSaysWhy) {
  std::vector<RawVL> vls(16, RawVL{1, 1, 50, "V", 0xFF});
  const auto full = rawBinaryBTD(16, 7, vls, "Map", "A", "B");
  const auto text = crlfLines({"19990326", "4", "2", "A\t50\t1\t1\t-1", "B\t50\t2\t2\t-1", "Map", "Al", "Ax"});
  // The record a previous file left.
  BTDContents previous;
  previous.Init();
  previous.ReadBTDBytes(crlfLines({"19990326", "9", "1", "Kept\t50\t1\t1\t-1", "Old", "Allied", "Axis"}));
  ASSERT_EQ(previous.MapName, "Old");
  VictoryLocationClass fresh;
  fresh.Init();
  TempDir dir;
  // Each length falls short of a whole file: four or fewer bytes hold no map index, and longer
  // cuts end inside the records, map name or briefings; 8525 is one byte below the 8526-byte CC4
  // size.
  for (size_t n : {0, 1, 3, 4, 5, 36, 38, 325, 4622, 8525}) {
    writeFile(dir.file("t.BTD"), full.substr(0, n));
    BTDContents r = previous;
    const std::string why = r.ReadBTD(dir.file("t.BTD"));
    EXPECT_NE(why, "") << n;
    // A failed read still sets the game type, to -1 below 4 bytes and to 4 from 4 bytes on, while
    // the previous count, map index and map name stay.
    EXPECT_EQ(r.GameType, n < 4 ? -1 : 4) << n;
    EXPECT_EQ(r.VLCount, 1) << n;
    EXPECT_EQ(*r.VLs[0], fresh) << n;
    EXPECT_EQ(r.MapIndexNumber, 9) << n;
    EXPECT_EQ(r.MapName, "Old") << n;
  }
  // Up to the last line: "1999" to "19990326" hold no line end and are a
  // version line alone.
  for (size_t n = 9; n + 3 < text.size(); ++n) {
    BTDContents r = previous;
    EXPECT_NE(r.ReadBTDBytes(text.substr(0, n)), "") << n;
    EXPECT_EQ(r.GameType, 6) << n;
    EXPECT_EQ(r.MapName, "Old") << n;
  }
  BTDContents r = previous;
  // Only the final CRLF may be missing for the text to read.
  EXPECT_EQ(r.ReadBTDBytes(text.substr(0, text.size() - 2)), "");  // its last line without a line end
  EXPECT_EQ(r.VLCount, 2);
  EXPECT_EQ(r.BriefingAxis, "Ax");
  // A read that succeeds replaces the record: the first kBTDSizeCC4 bytes of the 16-slot file read
  // as a 10-slot file with 10 VLs.
  EXPECT_EQ(r.ReadBTDBytes(full.substr(0, kBTDSizeCC4)), "");
  EXPECT_EQ(r.GameType, 4);
  EXPECT_EQ(r.VLCount, 10);
  // The whole file gives all 16 VLs and the map name.
  EXPECT_EQ(r.ReadBTDBytes(full), "");
  EXPECT_EQ(r.VLCount, 16);
  EXPECT_EQ(r.MapName, "Map");
}

TEST(BTDContents, AFileThatCannotBeReadLeavesTheRecordAndSaysWhy) {
  TempDir dir;
  BTDContents r;
  r.Init();
  r.MapName = "kept";
  // A missing file sets game type -1 and keeps the map name.
  EXPECT_EQ(r.ReadBTD(dir.file("missing.BTD")), "file not found");
  EXPECT_EQ(r.GameType, -1);
  EXPECT_EQ(r.MapName, "kept");
  // A folder path is refused with its own reason.
  EXPECT_EQ(r.ReadBTD(dir.path()), "a folder, not a file");
  r.GameType = 4;
  // An empty path returns an empty reason and leaves the game type as it was.
  EXPECT_EQ(r.ReadBTD(""), "");
  EXPECT_EQ(r.GameType, 4);
}
