#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "btd/BTDDocument.h"
#include "btd/BTDDocumentFiles.h"
#include "btd/BTDTestBytes.h"
#include "support/BytesRead.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

BTDDocumentContents read(const std::string& bytes, bool dropEmpty = false) {
  std::string why;
  auto contents = readBTDForEditing(bytes, dropEmpty, &why);
  EXPECT_TRUE(contents) << why;
  return contents.value_or(BTDDocumentContents{});
}

BTDDocumentContents sample() {
  BTDDocumentContents c;
  c.fields = {"19990326", "12", "Hill", "Allies go", "Axis stay"};
  c.vls = {{"Bridge", "50", "2", "3", "-3"}, {"Church", "100", "20", "5", ""}};
  return c;
}

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(BTDDocumentFiles, ReadsABinaryBTDByTheWindowsRules) {
  const auto bytes = rawBinaryBTD(10, 42, {{1, 2, 50, "Bridge", 0xFE}, {255, 7, 200, std::string("Caf\xE9", 4), 0xD9}},
                                  "Hill", "Allies go", "Axis stay");
  const auto c = read(bytes);
  EXPECT_EQ(c.form, 4);
  EXPECT_EQ(c.fields, (BTDFieldTexts{"", "42", "Hill", "Allies go", "Axis stay"}));
  ASSERT_EQ(c.vls.size(), 10u);  // every record, the empty ones too
  EXPECT_EQ(c.vls[0], (VLRow{"Bridge", "50", "1", "2", "-2"}));
  EXPECT_EQ(c.vls[1], (VLRow{"Caf\xC3\xA9", "200", "255", "7", "-39"}));  // exit kept as read
  EXPECT_EQ(c.vls[9], (VLRow{"", "0", "0", "0", "0"}));
  EXPECT_EQ(read(bytes, true).vls.size(), 2u);  // the switch drops the all-zero records

  const auto cc5 = read(rawBinaryBTD(16, 1, {}, "M", "a", "b"));
  EXPECT_EQ(cc5.form, 5);
  EXPECT_EQ(cc5.vls.size(), 16u);
}

TEST(BTDDocumentFiles, ReadsATextBTDByTheWindowsRules) {
  const auto bytes = crlfLines({"19990326", "\t12", "3", "Bridge\t\t100\t12\t7\t-1\textra", "Gate\t50",
                                "\t\t", "Hill", "\"Allies\tgo\"", "Axis"});
  const auto c = read(bytes);
  EXPECT_EQ(c.form, 6);
  EXPECT_EQ(c.fields, (BTDFieldTexts{"19990326", "12", "Hill", "\"Allies", "Axis"}));
  ASSERT_EQ(c.vls.size(), 3u);
  EXPECT_EQ(c.vls[0], (VLRow{"Bridge", "100", "12", "7", "-1"}));
  EXPECT_EQ(c.vls[1], (VLRow{"Gate", "50", "", "", ""}));
  EXPECT_EQ(c.vls[2], VLRow{});
  EXPECT_EQ(read(bytes, true).vls.size(), 2u);
}

TEST(BTDDocumentFiles, UnknownFormsReadAsCC5AndEmptyDataFails) {
  std::string notABTD = " not a BTD at all";
  notABTD.resize(kBTDSizeCC4, 'x');
  const auto unknown = read(notABTD);
  EXPECT_EQ(unknown.form, -1);
  EXPECT_EQ(unknown.vls.size(), 16u);
  std::string why;
  EXPECT_FALSE(readBTDForEditing("", false, &why));
  EXPECT_EQ(why, "empty file");
  // More VL lines than can be edited: refused, not cut.
  std::string many = "1999\r\n0\r\n" + std::to_string(kMaxEditableVLs + 1) + "\r\n";
  for (int i = 0; i < kMaxEditableVLs + 1; ++i) many += "v\r\n";
  many += "Map\r\nAllies\r\nAxis\r\n";
  EXPECT_FALSE(readBTDForEditing(many, false, &why));
  EXPECT_EQ(why, "it holds more VLs than can be edited (at most 10000)");  // the refusal names the limit
}

TEST(BTDDocumentFiles, FileReadReportsWhatIsWrong) {
  TempDir dir;
  EXPECT_EQ(readBTDFileForEditing(dir.file("none.BTD"), true).status, BTDFileRead::Status::Missing);
  const auto folder = readBTDFileForEditing(dir.path(), true);
  EXPECT_EQ(folder.status, BTDFileRead::Status::Failed);
  writeFile(dir.file("empty.BTD"), "");
  const auto empty = readBTDFileForEditing(dir.file("empty.BTD"), true);
  EXPECT_EQ(empty.status, BTDFileRead::Status::Failed);
  EXPECT_EQ(empty.message, "The BTD file 'empty.BTD' was not loaded: empty file.");
  writeFile(dir.file("cut.BTD"), rawBinaryBTD(10, 1, {}, "M", "a", "b").substr(0, 100));
  const auto cut = readBTDFileForEditing(dir.file("cut.BTD"), true);
  EXPECT_EQ(cut.status, BTDFileRead::Status::Failed);
  EXPECT_EQ(cut.message,
            "The BTD file 'cut.BTD' was not loaded: too short for a binary BTD, which has 8526 bytes in the CC4 "
            "form; the file ends after 100 bytes.");
  // A file over the limit is told with the limit.
  writeFile(dir.file("Huge.BTD"), "19990326\r\n");
  std::filesystem::resize_file(dir.file("Huge.BTD"), kMaxBTDFileBytes + 1);  // sparse
  const auto huge = readBTDFileForEditing(dir.file("Huge.BTD"), true);
  EXPECT_EQ(huge.status, BTDFileRead::Status::Failed);
  EXPECT_EQ(huge.message,
            "The BTD file 'Huge.BTD' was not loaded: larger than any such file (the editor reads a BTD file of up "
            "to 16777216 bytes).");
  writeFile(dir.file("ok.BTD"), crlfLines({"19990326", "1", "0", "M", "a", "b"}));
  const auto ok = readBTDFileForEditing(dir.file("ok.BTD"), true);
  EXPECT_EQ(ok.status, BTDFileRead::Status::Read);
  EXPECT_EQ(ok.contents.fields.mapName, "M");
}

// A value of a text BTD is read up to the limit the window's fields show
// without a stall; a longer one refuses the file, naming the value, the
// file and the limit, and is never cut short.
TEST(BTDDocumentFiles, ATextBTDWhoseValueIsLongerThanTheLimitIsRefused) {
  const std::string atLimit(kMaxBTDFieldCharacters, 'a');
  const std::string over(kMaxBTDFieldCharacters + 1, 'a');
  const auto lines = [](const std::string& version, const std::string& index, const std::string& vlName,
                        const std::string& map, const std::string& allied, const std::string& axis) {
    return crlfLines({version, index, "1", vlName + "\t50\t2\t3\t-1", map, allied, axis});
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* value;  // what the reason names
  };
  const Case cases[] = {
      {"version", lines("1999" + over.substr(4), "1", "V", "M", "a", "b"), "its version number"},
      {"index", lines("19990326", over, "V", "M", "a", "b"), "its map index number"},
      {"VL name", lines("19990326", "1", over, "M", "a", "b"), "a value of its VL line 1"},
      {"map name", lines("19990326", "1", "V", over, "a", "b"), "its map name"},
      {"Allied briefing", lines("19990326", "1", "V", "M", over, "b"), "its Allied briefing"},
      {"Axis briefing", lines("19990326", "1", "V", "M", "a", over), "its Axis briefing"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(readBTDForEditing(c.bytes, false, &why)) << c.what;
    EXPECT_EQ(why, std::string(c.value) + " is more than 16384 characters long; the editor reads a value of up to "
                                         "16384 characters")
        << c.what;
  }
  const BTDDocumentContents whole =
      read(lines("1999" + atLimit.substr(4), atLimit, atLimit, atLimit, atLimit, atLimit));
  EXPECT_EQ(whole.fields.briefingAllied, atLimit);
  EXPECT_EQ(whole.vls.at(0)[kVLColName], atLimit);

  // The message of a file read names the file.
  TempDir dir;
  writeFile(dir.file("Long.BTD"), lines("19990326", "1", "V", "M", std::string(1000000, 'x'), "b"));
  const BTDFileRead long1MB = readBTDFileForEditing(dir.file("Long.BTD"), true);
  EXPECT_EQ(long1MB.status, BTDFileRead::Status::Failed);
  EXPECT_EQ(long1MB.message,
            "The BTD file 'Long.BTD' was not loaded: its Allied briefing is more than 16384 characters long; the "
            "editor reads a value of up to 16384 characters.");

  // The text form writes no value its reader would refuse, and tells the
  // length it found.
  const std::string reads = " characters long; the editor reads a value of up to 16384 characters";
  BTDDocumentContents contents = sample();
  contents.fields.briefingAllied = over;
  contents.vls[1][kVLColName] = over;
  EXPECT_EQ(planBTDSave(contents, 6, false).problems,
            (std::vector<std::string>{"the Allied briefing is 16385" + reads, "a value of the VL in row 2 is 16385" + reads}));
}

// The reader keeps a briefing's quotation marks as part of it, so the marks
// the save adds count towards the value's limit; a refusal says so, since
// the briefing as typed fits its field.
TEST(BTDDocumentFiles, TheQuotationMarksAddedOnSavingAreToldAsPartOfTheLength) {
  const std::string reads = " characters long; the editor reads a value of up to 16384 characters";
  const std::string withMarks = "the Axis briefing (with the quotation marks added on saving) is ";
  struct Case {
    const char* what;
    std::string briefing;
    bool quote;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"at the limit, two marks", std::string(16384, 'b'), true, {withMarks + "16386" + reads}},
      {"one below, two marks", std::string(16383, 'b'), true, {withMarks + "16385" + reads}},
      {"two below, two marks", std::string(16382, 'b'), true, {}},
      {"one below, one mark", "\"" + std::string(16382, 'b'), true, {}},
      {"at the limit, one mark", "\"" + std::string(16383, 'b'), true, {withMarks + "16385" + reads}},
      {"at the limit, quoted already", "\"" + std::string(16382, 'b') + "\"", true, {}},
      {"at the limit, no quoting", std::string(16384, 'b'), false, {}},
      {"over the limit, quoted already", "\"" + std::string(16383, 'b') + "\"", true,
       {"the Axis briefing is 16385" + reads}},
  };
  for (const Case& c : cases) {
    BTDDocumentContents contents = sample();
    contents.fields.briefingAxis = c.briefing;
    EXPECT_EQ(planBTDSave(contents, 6, c.quote).problems, c.problems) << c.what;
  }
}

// A value longer than the editor reads stops the reading of its file as
// soon as it passes the limit: what is read of a file just under the largest
// BTD stays near the limit, not the file's size, wherever the value stands.
TEST(BTDDocumentFiles, AValueLongerThanTheLimitStopsTheReadingOfItsFile) {
  const std::string over = " is more than 16384 characters long; the editor reads a value of up to 16384 characters.";
  struct Case {
    const char* what;
    std::string head;  // then NUL bytes up to the file's size, which are text of the value
    std::string reason;
  };
  const Case cases[] = {
      {"one line", "1999", "its version number" + over},
      {"a briefing", crlfLines({"19990326", "1", "0", "Map"}), "its Allied briefing" + over},
      {"a VL's name", crlfLines({"19990326", "1", "2"}) + "\t", "a value of its VL line 1" + over},
      {"a VL's exit", crlfLines({"19990326", "1", "1"}) + "A\t50\t1\t1\t", "a value of its VL line 1" + over},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("Long.BTD");
    writeFile(path, c.head);
    std::filesystem::resize_file(path, kMaxBTDFileBytes - 1);  // sparse
    const uint64_t before = bytesReadSoFar();
    const BTDFileRead read = readBTDFileForEditing(path, false);
    const uint64_t readBytes = bytesReadSoFar() - before;
    EXPECT_EQ(read.status, BTDFileRead::Status::Failed) << c.what;
    EXPECT_EQ(read.message, "The BTD file 'Long.BTD' was not loaded: " + c.reason) << c.what;
    // The limit, and what is read ahead of it at once.
    EXPECT_LT(readBytes, uint64_t(1) << 20) << c.what;
  }
}

TEST(BTDDocumentFiles, BinaryRoundTripKeepsEveryByte) {
  for (int slots : {10, 16}) {
    const auto bytes = rawBinaryBTD(slots, 42,
                                    {{1, 2, 50, "Bridge", 0xFE}, {255, 7, 200, std::string("Caf\xE9\x81", 5), 0xD9},
                                     {0, 0, 0, "", 0}, {9, 9, 100, std::string(20, 'N'), 0x05}},
                                    "Hill\x80", "Allies go", "Axis stay");
    const auto plan = planBTDSave(read(bytes), slots == 10 ? 4 : 5, false);
    ASSERT_TRUE(plan.problems.empty()) << plan.problems.front();
    EXPECT_EQ(plan.bytes, bytes) << slots;
  }
}

TEST(BTDDocumentFiles, TextRoundTripKeepsTheContents) {
  BTDDocumentContents c = sample();
  c.vls[1][4] = "-1";
  const auto plan = planBTDSave(c, 6, false);
  ASSERT_TRUE(plan.problems.empty());
  EXPECT_EQ(plan.bytes, crlfLines({"19990326", "12", "2", "Bridge\t50\t2\t3\t-3", "Church\t100\t20\t5\t-1", "Hill",
                                   "Allies go", "Axis stay"}));
  EXPECT_EQ(read(plan.bytes), c);
}

TEST(BTDDocumentFiles, TextFormKeepsTheFileReadable) {
  BTDDocumentContents c = sample();
  c.fields.mapName = "Two\r\nlines";
  c.fields.briefingAllied = "Tab\there";
  c.fields.briefingAxis = "";
  c.vls[0][0] = "Bri\tdge\n";
  const auto plain = planBTDSave(c, 6, false);
  ASSERT_TRUE(plain.problems.empty());
  EXPECT_EQ(plain.bytes, crlfLines({"19990326", "12", "2", "Bri dge \t50\t2\t3\t-3", "Church\t100\t20\t5\t-1",
                                    "Two lines", "Tab here", ""}));
  // Quoted: an empty briefing becomes two double quotes, never a lone one.
  const auto quoted = planBTDSave(c, 6, true);
  EXPECT_EQ(quoted.bytes.substr(quoted.bytes.size() - 16), "\"Tab here\"\r\n\"\"\r\n");
  EXPECT_EQ(briefingForTextForm("\"", true), "\"\"");
  EXPECT_EQ(briefingForTextForm("\"done\"", true), "\"done\"");
  EXPECT_EQ(briefingForTextForm("", false), "");
}

TEST(BTDDocumentFiles, EveryFormRefusesVLsWithoutAValidPosition) {
  for (const char* bad : {"", "x", "2.5"}) {
    for (int form : {4, 5, 6}) {
      BTDDocumentContents c = sample();
      c.vls[1][3] = bad;
      const auto plan = planBTDSave(c, form, false);
      EXPECT_TRUE(plan.bytes.empty());
      EXPECT_TRUE(mentions(plan.problems, "the VL 'Church' in row 2 has no valid position")) << bad << form;
    }
  }
  BTDDocumentContents c = sample();
  c.vls[0][4] = "north";
  EXPECT_TRUE(mentions(planBTDSave(c, 6, false).problems, "exit 'north'"));
}

TEST(BTDDocumentFiles, TextFormRefusesEmptyNamesAndPoints) {
  BTDDocumentContents c = sample();
  c.vls[0][0] = "";
  c.vls[1][1] = "";
  const auto plan = planBTDSave(c, 6, false);
  EXPECT_TRUE(mentions(plan.problems, "the VL in row 1 has no name"));
  EXPECT_TRUE(mentions(plan.problems, "the VL 'Church' in row 2 has no points"));
  // The binary forms hold an empty name; their points are a number.
  EXPECT_EQ(planBTDSave(c, 5, false).problems,
            std::vector<std::string>{"the VL 'Church' in row 2 has no valid points (Points must be a whole number)"});
}

TEST(BTDDocumentFiles, BinaryFormsRefuseWhatTheyCannotHold) {
  struct Case {
    const char* what;
    void (*change)(BTDDocumentContents&);
    const char* problem;
  };
  const Case cases[] = {
      {"VLs", [](BTDDocumentContents& c) { c.vls.resize(11, c.vls[0]); },
       "the list holds 11 VLs; the CC4-binary form holds at most 10"},
      {"index", [](BTDDocumentContents& c) { c.fields.mapIndex = "256"; }, "the map index number (256) does not fit"},
      {"negative index", [](BTDDocumentContents& c) { c.fields.mapIndex = "-1"; }, "the map index number (-1)"},
      {"points", [](BTDDocumentContents& c) { c.vls[0][1] = "300"; }, "the points of the VL 'Bridge' in row 1 (300)"},
      {"position", [](BTDDocumentContents& c) { c.vls[1][2] = "256"; }, "Mega-X of the VL 'Church' in row 2 (256)"},
      {"exit", [](BTDDocumentContents& c) { c.vls[1][4] = "128"; }, "the exit of the VL 'Church' in row 2 (128)"},
      // A number beyond every integer is told as it was typed.
      {"huge points", [](BTDDocumentContents& c) { c.vls[0][1] = "99999999999"; },
       "the points of the VL 'Bridge' in row 1 (99999999999) does not fit the CC4-binary form (0 to 255)"},
      {"huge index", [](BTDDocumentContents& c) { c.fields.mapIndex = " -99999999999"; },
       "the map index number (-99999999999) does not fit"},
      {"huge position", [](BTDDocumentContents& c) { c.vls[1][3] = "1e10"; }, "Mega-Y of the VL 'Church' in row 2 (1e10)"},
      {"huge exit", [](BTDDocumentContents& c) { c.vls[1][4] = "-4294967296"; },
       "the exit of the VL 'Church' in row 2 (-4294967296) does not fit the CC4-binary form (-128 to 127)"},
      {"name", [](BTDDocumentContents& c) { c.vls[0][0] = std::string(21, 'n'); },
       "is 21 characters long; the CC4-binary form holds 20"},
      {"map name", [](BTDDocumentContents& c) { c.fields.mapName = "NineChars"; }, "the map name is 9 characters long"},
      {"briefing", [](BTDDocumentContents& c) { c.fields.briefingAxis.assign(4096, 'b'); },
       "the Axis briefing is 4096 characters long; the CC4-binary form holds 4095"},
      {"character set", [](BTDDocumentContents& c) { c.fields.mapName = "\xC5\x81\xC3\xB3" "d\xC5\xBA"; },
       "Windows-1252"},
      // Found by fuzzing: a zero byte read from a text BTD was written into
      // the name field, which then read back cut off at it.
      {"zero byte", [](BTDDocumentContents& c) { c.vls[0][0] = std::string("B\0idge", 6); },
       "in row 1 holds a zero byte, at which the CC4-binary form would cut it off"},
      {"zero byte in a briefing", [](BTDDocumentContents& c) { c.fields.briefingAllied = std::string("go\0on", 5); },
       "the Allied briefing holds a zero byte"},
  };
  for (const Case& c : cases) {
    BTDDocumentContents contents = sample();
    c.change(contents);
    const auto plan = planBTDSave(contents, 4, false);
    EXPECT_TRUE(plan.bytes.empty()) << c.what;
    EXPECT_TRUE(mentions(plan.problems, c.problem))
        << c.what << ": " << (plan.problems.empty() ? "" : plan.problems[0]);
  }
  // At the limits everything fits, and 11 VLs fit CC5.
  BTDDocumentContents edge = sample();
  edge.fields.mapIndex = "255";
  edge.fields.mapName = "EightChr";
  edge.fields.briefingAllied.assign(4095, 'a');
  edge.vls[0] = {std::string(20, 'n'), "255", "255", "0", "-128"};
  edge.vls.resize(11, edge.vls[1]);
  EXPECT_TRUE(planBTDSave(edge, 5, false).problems.empty());
  EXPECT_EQ(planBTDSave(edge, 5, false).bytes.size(), kBTDSizeCC5);
}

TEST(BTDDocumentFiles, BinaryFormWritesEmptyExitsAsNoExit) {
  BTDDocumentContents c = sample();
  const auto plan = planBTDSave(c, 4, false);
  ASSERT_TRUE(plan.problems.empty());
  EXPECT_EQ(plan.bytes.size(), kBTDSizeCC4);
  EXPECT_EQ(plan.bytes[4], '\x0C');
  EXPECT_EQ(static_cast<unsigned char>(plan.bytes[5 + 32 + 29]), 0xFF);  // Church's exit
  EXPECT_EQ(static_cast<unsigned char>(plan.bytes[5 + 29]), 0xFD);       // Bridge's -3
}

// Each value below used to be saved without a word, and the file read back
// without it: a number's byte took 0 or the leading digits of a text, and a
// text BTD that its reader refuses lost everything. The save is refused
// instead, naming the value, and the old file stays as it was.
TEST(BTDDocumentFiles, ASaveIsRefusedRatherThanLoseOrMoveAValue) {
  struct Case {
    const char* what;
    int32_t form;
    void (*change)(BTDDocumentContents&);
    std::string (*value)(const BTDDocumentContents&);
    const char* problem;
  };
  const auto points = [](const BTDDocumentContents& c) { return c.vls[0][kVLColPoints]; };
  const auto index = [](const BTDDocumentContents& c) { return c.fields.mapIndex; };
  const auto count = [](const BTDDocumentContents& c) { return std::to_string(c.vls.size()); };
  const auto version = [](const BTDDocumentContents& c) { return c.fields.version; };
  const auto briefingLength = [](const BTDDocumentContents& c) { return std::to_string(c.fields.briefingAxis.size()); };
  const std::string noPoints = "the VL 'Bridge' in row 1 has no valid points (Points must be a whole number)";
  const std::string noIndex = "the map has no valid index number (it must be a whole number)";
  const std::string noVersion =
      "the BTD has no valid version number (it must be empty or begin with 1999, by which a file of the ASCII "
      "(WaR/TLD/LSA) form is known)";
  const Case cases[] = {
      {"points in words", 4, [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = "ten"; }, points, noPoints.c_str()},
      {"empty points", 5, [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = ""; }, points, noPoints.c_str()},
      {"a fraction of points", 5, [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = "2.5"; }, points,
       noPoints.c_str()},
      // Would be 0 points, a record the readers drop, or the VL's points bent.
      {"points that underflow", 4, [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = "1e-400"; }, points,
       noPoints.c_str()},
      {"points with a tiny fraction", 5,
       [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = "50.0000000000000000001"; }, points, noPoints.c_str()},
      {"an index in words", 4, [](BTDDocumentContents& c) { c.fields.mapIndex = "abc"; }, index, noIndex.c_str()},
      {"an empty index", 5, [](BTDDocumentContents& c) { c.fields.mapIndex = ""; }, index, noIndex.c_str()},
      {"a fraction of an index", 4, [](BTDDocumentContents& c) { c.fields.mapIndex = "7.5"; }, index,
       noIndex.c_str()},
      {"another version", 6, [](BTDDocumentContents& c) { c.fields.version = "20010101"; }, version, noVersion.c_str()},
      {"a version after a blank", 6, [](BTDDocumentContents& c) { c.fields.version = " 19990326"; }, version,
       noVersion.c_str()},
      {"more VLs than are read", 6, [](BTDDocumentContents& c) { c.vls.resize(kMaxEditableVLs + 1, c.vls[0]); },
       count, "the list holds 10001 VLs; a file of the ASCII (WaR/TLD/LSA) form is read with at most 10000"},
      {"a file larger than is read", 6,
       [](BTDDocumentContents& c) { c.fields.briefingAxis.assign(kMaxBTDFileBytes, 'b'); }, briefingLength,
       "bytes long; a BTD file is read up to 16777216 bytes"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("Hill.BTD");
    const std::string old = planBTDSave(sample(), c.form, false).bytes;
    writeFile(path, old);
    BTDDocumentContents contents = sample();
    c.change(contents);
    BTDDocument doc;
    doc.adoptRead(contents, path);
    doc.MarkChanged(true);
    std::string why;
    EXPECT_FALSE(doc.saveAs(path, c.form, &why)) << c.what;
    EXPECT_EQ(why.rfind("The " + btdFormName(c.form) + " form cannot take this BTD:\n- ", 0), 0u) << c.what;
    EXPECT_NE(why.find(c.problem), std::string::npos) << c.what << ": " << why;
    EXPECT_TRUE(doc.changed()) << c.what;
    if (readFile(path) == old) continue;
    // Written: what the file gives back is not what was saved.
    const BTDFileRead back = readBTDFileForEditing(path, false);
    ADD_FAILURE() << c.what << ": saved, and read back "
                  << (back.status == BTDFileRead::Status::Read ? "as '" + c.value(back.contents) + "' for '" +
                                                                     c.value(contents) + "'"
                                                               : "not at all: " + back.message);
  }
}

// A number's byte takes a number whose value is whole, however it is
// written, as the checks read it; a text that is no number, or whose value
// has a fraction, is refused.
TEST(BTDDocumentFiles, TheBinaryFormsTakeANumberWhoseValueIsWhole) {
  struct Case {
    const char* text;
    std::optional<int32_t> written;  // nothing: refused
  };
  const Case cases[] = {
      {"50", 50},       {"50.0", 50},    {" 50 ", 50},           {"+50", 50},       {"5e1", 50},
      {"50.", 50},      {"0.5e2", 50},   {"\t50.000\t", 50},     {"ten", std::nullopt}, {"1.5", std::nullopt},
      {"", std::nullopt}, {" ", std::nullopt}, {"50abc", std::nullopt}, {"5 0", std::nullopt},
      {"0x32", std::nullopt}, {".", std::nullopt}, {"50.5", std::nullopt}, {"1e-1", std::nullopt},
      {"1e-400", std::nullopt}, {"5.0000000000000000001", std::nullopt}, {"0e-400", 0}, {"5e1", 50},
  };
  const std::string noPoints = "the VL 'Bridge' in row 1 has no valid points (Points must be a whole number)";
  const std::string noIndex = "the map has no valid index number (it must be a whole number)";
  for (const Case& c : cases) {
    for (const int32_t form : {4, 5}) {
      BTDDocumentContents contents = sample();
      contents.vls[0][kVLColPoints] = c.text;
      contents.fields.mapIndex = c.text;
      const BTDSavePlan plan = planBTDSave(contents, form, false);
      if (!c.written) {
        EXPECT_EQ(plan.problems, (std::vector<std::string>{noIndex, noPoints})) << '"' << c.text << '"';
        EXPECT_TRUE(plan.bytes.empty()) << '"' << c.text << '"';
        continue;
      }
      ASSERT_TRUE(plan.problems.empty()) << '"' << c.text << "\": " << plan.problems[0];
      const BTDDocumentContents back = read(plan.bytes);
      EXPECT_EQ(back.fields.mapIndex, std::to_string(*c.written)) << '"' << c.text << '"';
      ASSERT_FALSE(back.vls.empty());
      EXPECT_EQ(back.vls[0][kVLColPoints], std::to_string(*c.written)) << '"' << c.text << '"';
    }
  }
}

// The text form writes a VL's numbers and the map index as they stand, for
// readers that hold each in an Int32: a whole number beyond that range is
// refused, told as typed with the range, rather than read back as the
// range's limit.
TEST(BTDDocumentFiles, TheTextFormRefusesANumberBeyondWhatItsReadersHold) {
  const std::string range = " does not fit the ASCII (WaR/TLD/LSA) form (-2147483648 to 2147483647)";
  struct Case {
    const char* what;
    void (*change)(BTDDocumentContents&);
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"points", [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = "99999999999"; },
       {"the points of the VL 'Bridge' in row 1 (99999999999)" + range}},
      {"Mega-X", [](BTDDocumentContents& c) { c.vls[1][kVLColMegaX] = " 2147483648 "; },
       {"Mega-X of the VL 'Church' in row 2 (2147483648)" + range}},
      {"Mega-Y", [](BTDDocumentContents& c) { c.vls[1][kVLColMegaY] = "-2147483649"; },
       {"Mega-Y of the VL 'Church' in row 2 (-2147483649)" + range}},
      {"exit", [](BTDDocumentContents& c) { c.vls[1][kVLColExit] = "1e10"; },
       {"the exit of the VL 'Church' in row 2 (1e10)" + range}},
      {"map index", [](BTDDocumentContents& c) { c.fields.mapIndex = "99999999999"; },
       {"the map index number (99999999999)" + range}},
      {"at the limits", [](BTDDocumentContents& c) {
         c.vls[0] = {"Edge", "2147483647", "-2147483648", "2147483647.0", "-2147483648"};
         c.fields.mapIndex = "2147483647";
       },
       {}},
  };
  for (const Case& c : cases) {
    BTDDocumentContents contents = sample();
    c.change(contents);
    const BTDSavePlan plan = planBTDSave(contents, kBTDTypeText, false);
    EXPECT_EQ(plan.problems, c.problems) << c.what;
    EXPECT_EQ(plan.bytes.empty(), !c.problems.empty()) << c.what;
  }
}

// Where the text form's reader gives the value back, it is saved.
TEST(BTDDocumentFiles, TheTextFormSavesWhatItsReaderGivesBack) {
  const std::vector<void (*)(BTDDocumentContents&)> changes = {
      [](BTDDocumentContents& c) { c.fields.version = ""; },
      [](BTDDocumentContents& c) { c.fields.version = "1999 draft"; },
      [](BTDDocumentContents& c) { c.fields.mapIndex = "abc"; },
      [](BTDDocumentContents& c) { c.vls[0][kVLColPoints] = "ten"; },
      [](BTDDocumentContents& c) {
        c.vls.resize(kMaxEditableVLs, c.vls[0]);
        c.vls.back()[kVLColExit] = "-1";
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    BTDDocumentContents c = sample();
    c.vls[1][kVLColExit] = "-1";
    changes[i](c);
    const auto plan = planBTDSave(c, 6, false);
    ASSERT_TRUE(plan.problems.empty()) << i << ": " << plan.problems.front();
    EXPECT_EQ(read(plan.bytes), c) << i;
  }
}

TEST(BTDDocumentFiles, AFileThatEndsBeforeWhatItsFormAnnouncesIsRefusedWithTheReason) {
  const auto cc5 = rawBinaryBTD(16, 3, {{1, 2, 50, "Bridge", 0xFE}}, "Hill", "Allies", "Axis");
  const auto binaryCut = [](size_t n) {
    return "too short for a binary BTD, which has 8526 bytes in the CC4 form; the file ends after " +
           std::to_string(n) + (n == 1 ? " byte" : " bytes");
  };
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {cc5.substr(0, 4), binaryCut(4)},              // the stamp alone
      {cc5.substr(0, 5 + 32 + 16), binaryCut(53)},  // a record cut in two
      {cc5.substr(0, kBTDSizeCC4 - 1), binaryCut(kBTDSizeCC4 - 1)},
      // Of no known form, so read as a binary BTD, of which it cannot be one.
      {"6", "not a text BTD and too short for a binary one, which has at least 8526 bytes; the file ends after 1 "
            "byte"},
      {" not a BTD at all", "not a text BTD and too short for a binary one, which has at least 8526 bytes; the "
                            "file ends after 17 bytes"},
      // Text: the count line says how many lines follow.
      {crlfLines({"19990326", "7", "3", "A\t50\t1\t1\t-1", "B\t50\t2\t2\t-1", "Map", "Allies", "Axis"}),
       "too few lines for a text BTD whose count line announces 3 VLs, and so 9 lines; the file ends after line 8"},
      {crlfLines({"19990326", "7", "1", "A\t50\t1\t1\t-1", "Map", "Allies"}),
       "too few lines for a text BTD whose count line announces 1 VL, and so 7 lines; the file ends after line 6"},
      {crlfLines({"19990326", "7", "0", "Map"}),
       "too few lines for a text BTD whose count line announces 0 VLs, and so 6 lines; the file ends after line 4"},
      {crlfLines({"19990326", "3", "2147483647", "a\tb\tc\td\te\tf", "Hill", "x", "y"}),
       "too few lines for a text BTD whose count line announces 2147483647 VLs, and so 2147483653 lines; the file "
       "ends after line 7"},
      // Without a count line, nothing but the six lines of a BTD without VLs.
      {"19990326\n7\n", "too few lines for a text BTD, which has at least 6; the file ends after line 2"},
      {"1999\r", "too few lines for a text BTD, which has at least 6; the file ends after line 1"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(readBTDForEditing(c.bytes, false, &why)) << c.why;
    EXPECT_EQ(why, c.why);
  }
}

TEST(BTDDocumentFiles, FilesThatHoldAllTheirFormAnnouncesAreRead) {
  // A text BTD without any line end is one line: its version.
  const auto oneLine = read("19990326\t7\t3");
  EXPECT_EQ(oneLine.fields, (BTDFieldTexts{"19990326", "", "", "", ""}));
  EXPECT_TRUE(oneLine.vls.empty());
  // A count line without a number, empty or below 1 gives no VL lines.
  for (const std::string count : {"none", "", "-4"}) {
    const auto c = read(crlfLines({"19990326", "7", count, "Map", "Allies", "Axis"}));
    EXPECT_TRUE(c.vls.empty()) << count;
    EXPECT_EQ(c.fields.mapName, "Map") << count;
    EXPECT_EQ(c.fields.briefingAxis, "Axis") << count;
  }
  // The last line needs no line end; lines beyond the last briefing are left.
  EXPECT_EQ(read("19990326\n7\n1\nA\t50\nMap\nAllies\nAxis").fields.briefingAxis, "Axis");
  EXPECT_EQ(read("19990326\r7\r0\rMap\r\r\rmore\r").fields.mapName, "Map");
  // A binary BTD as long as the CC4 form, or longer, is read whole.
  const auto cc4 = rawBinaryBTD(10, 3, {{1, 2, 50, "Bridge", 0xFE}}, "Hill", "Allies", "Axis");
  EXPECT_EQ(read(cc4 + "tail").fields.briefingAxis, "Axis");
  EXPECT_EQ(read(cc4 + "tail").form, kBTDTypeCC4);
}

TEST(BTDDocumentFiles, APrefixOfABTDIsReadOnlyWhenItHoldsWhatItsFormAnnounces) {
  const auto binary = rawBinaryBTD(16, 3, {{1, 2, 50, "Bridge", 0xFE}}, "Hill", "Allies", "Axis");
  for (size_t n = 1; n <= binary.size(); n += n + 7 < kBTDSizeCC4 || n >= kBTDSizeCC4 + 7 ? 7 : 1) {
    std::string why;
    const auto c = readBTDForEditing(binary.substr(0, n), false, &why);
    EXPECT_EQ(c.has_value(), n >= kBTDSizeCC4) << n << ": " << why;
    if (c) {
      EXPECT_EQ(c->vls.size(), n < kBTDSizeCC5 ? 10u : 16u);
    }
  }
  const auto text = crlfLines({"19990326", "3", "2", "a\tb\tc\td\te\tf", "g", "Hill", "x", "y"});
  for (size_t n = 1; n <= text.size(); ++n) {
    std::string why;
    const auto c = readBTDForEditing(text.substr(0, n), false, &why);
    // "1999" to "19990326" hold no line end: the one line of a text BTD.
    const bool whole = (n >= 4 && n <= 8) || n >= text.size() - 2;
    EXPECT_EQ(c.has_value(), whole) << n << ": " << why;
    if (!c) {
      EXPECT_TRUE(why.find("too short") != std::string::npos || why.find("too few") != std::string::npos)
          << n << ": " << why;
    }
  }
}
