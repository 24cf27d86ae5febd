/*
 * Checks readStratMap, which turns the bytes of a StratMap text file into a document with its
 * lists, numbered comment blocks, version, scenario editor side and the counts as written, or
 * returns an error message instead. file builds the bytes from lines, read expects success and
 * hands over the document, and readError expects failure and returns the message. twoMaps makes a
 * short valid file up to the side line so a test can add only the part it checks, and the fixture
 * files cover whole campaigns. The tests trace how comment lines are sorted into blocks, how
 * short, odd and negative input is kept, and which inputs are refused and why.
 */
#include "stratmap/StratMapReader.h"

#include <gtest/gtest.h>

#include "stratmap/StratMapTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using Rows = std::vector<std::string>;

namespace {

// Lines joined by CR LF, the last one ended too.
std::string file(const Rows& lines, const std::string& eol = "\r\n") {
  // Every line gets eol, the last one too, so a test that needs a last line without a line end
  // writes the bytes itself.
  std::string out;
  for (const std::string& l : lines) out += l + eol;
  return out;
}

// The streamed message is only evaluated when the check fails, that is when error holds a value,
// so the dereference is reached only then.
std::unique_ptr<StratMapDocument> read(const std::string& bytes, int32_t startVersion = 0) {
  // The file name only appears in messages; startVersion is the version the document keeps when
  // the file does not decide it.
  StratMapReadResult result = readStratMap(bytes, startVersion, "StratMap.txt");
  EXPECT_FALSE(result.error) << result.error->message;
  return std::move(result.document);
}

// Returns the empty string when the read unexpectedly succeeds, so the comparison with the
// expected message still fails.
std::string readError(const std::string& bytes) {
  StratMapReadResult result = readStratMap(bytes, 0, "x.txt");
  EXPECT_FALSE(result.document);
  return result.error ? result.error->message : "";
}

// A file with two maps, one arrow and the 15 gadget lines, no comments, up to
// the side line; `tail` follows.
Rows twoMaps(const Rows& tail) {
  // A count of 2, the names A and B, two lines per map of two and then of four values, an arrow
  // count of 1 with its two lines.
  Rows lines = {"2", "A", "B", "1,2", "3,4", "1,2,3,4", "5,6,7,8", "1", "0,1", "9,9,9,9"};
  // The gadget rows carry X values 0 to 14, which lets a test see which line landed in which row.
  for (int g = 0; g < 15; ++g) lines.push_back(std::to_string(g) + ",0,1,1");
  // The side line that ends the prefix.
  lines.push_back("1");
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

}  // namespace

TEST(StratMapReader, ReadsTheSectionsIntoTheLists) {
  // The start version is 1, but the file's contents decide version 0, which wins.
  const auto doc = read(fixture("campaign-v0.txt"), 1);
  ASSERT_TRUE(doc);
  EXPECT_EQ(rowsOf(*doc, SmList::SM),
            Rows({"0|Caen|100|200|10|20|30|40||STRAMAPAREA00|",
                  "1|B\u00e9ny,sur-Mer|150|250|50|60|70|80||STRAMAPAREA01|",
                  "2|Hill 112|300|400|90|100|110|120||STRAMAPAREA02|"}));
  // An empty cell and the text x are kept exactly as the file wrote them, with no conversion to
  // numbers.
  EXPECT_EQ(rowsOf(*doc, SmList::SA)[1], "0|Caen|2|Hill 112|5||7|8|02|STRAARROW01|");
  EXPECT_EQ(rowsOf(*doc, SmList::SA)[2], "1|B\u00e9ny,sur-Mer|2|Hill 112|9|10|x|12|12|STRAARROW02|");
  EXPECT_EQ(rowsOf(*doc, SmList::Gadgets)[0],
            "Axis STRBGICONS*|3|18|45|30|# axis bg icon, written in lower case");
  EXPECT_EQ(rowsOf(*doc, SmList::SENAME)[2], "2|Hill 112|6|6|6|6|SENAME02|");
  EXPECT_EQ(rowsOf(*doc, SmList::NavalAllied), Rows({"2|Hill 112|7|7|7|7|SESHIP|"}));
  EXPECT_EQ(columnOf(*doc, SmList::NavalAxis, RectCol::Number), Rows({"0", "1"}));
  EXPECT_EQ(rowsOf(*doc, SmList::Debrief)[0], "0|Caen|11|11|11|11|DESTRATMAP00|");
  EXPECT_EQ(rowsOf(*doc, SmList::RedCircle)[2], "2|Hill 112|5|6");
  EXPECT_EQ(doc->version(), 0);
  EXPECT_TRUE(doc->autoSort());
  EXPECT_EQ(doc->scenarioEditorSide(), 0);
  // Slot 5 holds the gadget section's comments; the line with two blanks is kept as a comment, not
  // read as a gadget line.
  EXPECT_EQ(doc->commentBlock(5),
            "# Gadget offsets: the Axis gadgets come first\r\n"
            "#  AXIS and Allied icons follow (two blanks, so not a gadget line)\r\n");
  EXPECT_EQ(doc->commentBlock(8), "#SENAME rectangles, first line\r\n#  sename: a second line\r\n");
  EXPECT_EQ(doc->commentBlock(15), "#End of file");
  // fileCounts keeps the counts as the file stated them.
  EXPECT_EQ(doc->fileCounts().maps, 3);
  EXPECT_EQ(doc->fileCounts().arrows, 4);
  EXPECT_EQ(doc->fileCounts().navalAxis, 2);
  // A fresh read is unchanged and has no path; the path is set elsewhere.
  EXPECT_FALSE(doc->changed());
  EXPECT_EQ(doc->path(), "");
}

TEST(StratMapReader, AnLsaFileSkipsToTheNavalSection) {
  StratMapReadResult result = readStratMap(fixture("campaign-v1.txt"), 0, "StratMap.txt");
  ASSERT_TRUE(result.document);
  const StratMapDocument& doc = *result.document;
  // This file carries a mark that decides version 1, where SENAME is absent, so slot 8 stays empty
  // and its comments go to slot 9.
  EXPECT_TRUE(result.versionDecided);
  EXPECT_EQ(doc.version(), 1);
  EXPECT_FALSE(doc.autoSort());
  EXPECT_EQ(doc.commentBlock(8), "");
  EXPECT_EQ(doc.commentBlock(9), "# Naval maps of the Allies\r\n# SENAME is not part of this version\r\n");
  EXPECT_EQ(columnOf(doc, SmList::NavalAllied, RectCol::Number), Rows({"3"}));
  EXPECT_EQ(doc.list(SmList::NavalAxis).ListCount(), 0);
  // No Axis ship rows: their block is read with the next section's.
  EXPECT_EQ(doc.commentBlock(13), "# Axis ships\r\n# Debrief\r\n");
  // The SENAME list still has one row per map, with empty coordinates.
  EXPECT_EQ(columnOf(doc, SmList::SENAME, RectCol::X), Rows({"", "", "", ""}));
}

TEST(StratMapReader, WithoutAMarkTheVersionStays) {
  // For both start versions the lines after SEMAP are read as SENAME, and versionDecided stays
  // false.
  for (int32_t start : {0, 1}) {
    StratMapReadResult result =
        readStratMap(file(twoMaps({"1,1,1,1", "2,2,2,2", "3,3,3,3", "4,4,4,4", "0", "0"})), start, "x");
    ASSERT_TRUE(result.document);
    EXPECT_FALSE(result.versionDecided);
    EXPECT_EQ(result.document->version(), start);
    // The lines after the SEMAP rows are read as SENAME rows all the same.
    EXPECT_EQ(columnOf(*result.document, SmList::SENAME, RectCol::X), Rows({"3", "4"}));
  }
}

// LF alone and CR alone give the same lists as CR LF.
TEST(StratMapReader, AnyLineEndReadsTheSame) {
  const Rows lines = twoMaps({"# SEMAP", "1,1,1,1", "2,2,2,2", "# SENAME", "3,3,3,3"});
  const auto crlf = read(file(lines, "\r\n"));
  for (const char* eol : {"\n", "\r"}) {
    const auto other = read(file(lines, eol));
    for (SmList list : kAllSmLists) EXPECT_EQ(rowsOf(*other, list), rowsOf(*crlf, list));
    // Comment blocks are stored with CR LF, whatever line end the file used.
    EXPECT_EQ(other->commentBlock(8), "# SENAME\r\n");
  }
}

TEST(StratMapReader, CommentsBetweenRowsJoinTheirSectionsBlock) {
  // A comment between the count and the names joins block 0, one between two rows joins the block
  // of that section, and a trailing one joins the block of the section the reader stands in.
  const auto doc = read(file({"# names", "2", "#NotAName", "A", "B", "1,2", "# between", "3,4",
                              "1,2,3,4", "5,6,7,8", "# end"}));
  EXPECT_EQ(doc->commentBlock(0), "# names\r\n#NotAName\r\n");
  EXPECT_EQ(doc->commentBlock(1), "# between\r\n");
  EXPECT_EQ(doc->commentBlock(3), "# end\r\n");
  EXPECT_EQ(columnOf(*doc, SmList::SM, MapCol::Name), Rows({"A", "B"}));
}

TEST(StratMapReader, AFileThatEndsEarlyIsReadAsFarAsItGoes) {
  // The count promises three maps and the file stops after the names: the per-map lists still get
  // one row each, with the number and name filled and the other cells empty.
  const auto doc = read(file({"3", "A", "B", "C"}));
  EXPECT_EQ(doc->list(SmList::SM).ListCount(), 3);
  EXPECT_EQ(doc->list(SmList::RedCircle).ListCount(), 3);
  EXPECT_EQ(rowsOf(*doc, SmList::SEMAP)[1], "1|B||||||");
  EXPECT_EQ(doc->list(SmList::SA).ListCount(), 0);
  EXPECT_EQ(doc->fileCounts().maps, 3);
}

TEST(StratMapReader, WhatTheFileDoesNotGiveKeepsTheNewDocumentsDefaults) {
  // Ends after two gadget lines, the second with a comment line of its own.
  const auto doc = read(file({"0", "0", "# Gadgets", "7,7,7,7", "# mine", "8,8,8"}));
  const StratMapDocument fresh;
  // The block was empty, so the Gadgets comment went to it and row 0 keeps its default comment.
  EXPECT_EQ(rowsOf(*doc, SmList::Gadgets)[0], "Axis STRBGICONS*|7|7|7|7|# Axis BG icon STRBGICONS*");
  EXPECT_EQ(rowsOf(*doc, SmList::Gadgets)[1], "Axis STRGEAIRSTRIKE|8|8|8||# mine");
  for (int32_t r = 2; r < kGadgetRowCount; ++r)
    EXPECT_EQ(rowsOf(*doc, SmList::Gadgets)[r], rowsOf(fresh, SmList::Gadgets)[r]) << "row " << r;
  // The comment blocks are the file's alone, none of the defaults.
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot)
    EXPECT_EQ(doc->commentBlock(slot), slot == 5 ? "# Gadgets\r\n" : "") << "slot " << slot;
}

TEST(StratMapReader, SectionsWithoutRowsTakeNoLine) {
  // A count of 0 is followed directly by the next section's first line, with no placeholder rows.
  Rows lines = {"0", "# arrows", "0", "# gadgets"};
  for (int g = 0; g < 15; ++g) lines.push_back(std::to_string(g) + ",1,1,1");
  lines.insert(lines.end(), {"1", "# naval", "0", "0", "# debrief", "7,7,7,7"});
  const auto doc = read(file(lines));
  // Row 14 has X 14, so all fifteen gadget lines landed in order.
  EXPECT_EQ(doc->list(SmList::Gadgets).Cell(14, GadgetCol::X), "14");
  EXPECT_EQ(doc->scenarioEditorSide(), 1);
  EXPECT_EQ(doc->commentBlock(5), "# gadgets\r\n");
  EXPECT_EQ(doc->commentBlock(9), "# naval\r\n");
  // With no maps and no naval maps the reader stands in the closing section.
  EXPECT_EQ(doc->commentBlock(15), "# debrief\r\n");
}

TEST(StratMapReader, ANegativeCountDropsOneLinePerSection) {
  // The arrow count of -2 reads no rows, but each of the two arrow sections still takes one line,
  // so both text lines are dropped and the gadgets start on their own line.
  Rows lines = {"1", "A", "1,1", "1,1,1,1", "-2", "dropped by the arrow section",
                "dropped by the arrow rectangles"};
  for (int g = 0; g < 15; ++g) lines.push_back(std::to_string(g) + ",1,1,1");
  const auto doc = read(file(lines));
  EXPECT_EQ(doc->list(SmList::SA).ListCount(), 0);
  // Gadget row 0 has X 0, showing that exactly two lines were dropped.
  EXPECT_EQ(doc->list(SmList::Gadgets).Cell(0, GadgetCol::X), "0");
  // The negative count is still recorded as written.
  EXPECT_EQ(doc->fileCounts().arrows, -2);
}

TEST(StratMapReader, SideAndNavalNumbers) {
  // A side of 2 and an Allied naval count of 3 follow the blank per-map lines, and then three
  // naval rows numbered 02, abc and 2.5.
  const auto doc = read(file({"3", "A", "B", "C", "", "", "", "", "", "", "0", "0,0,0,0", "0,0,0,0",
                              "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0",
                              "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0", "0,0,0,0",
                              "0,0,0,0", "2", "", "", "", "", "", "", "3", "02", "abc", "2.5"}));
  EXPECT_EQ(doc->scenarioEditorSide(), 2);  // kept, though no choice shows it
  // Naval numbers are kept as text, not normalised: 02 stays 02.
  EXPECT_EQ(columnOf(*doc, SmList::NavalAllied, RectCol::Number), Rows({"2", "abc", "2.5"}));
  // Only the first row naming a map gets its name.
  EXPECT_EQ(columnOf(*doc, SmList::NavalAllied, RectCol::Name), Rows({"C", "", ""}));
}

// Gadget comments: a comment line goes into the empty section block, and otherwise becomes the
// comment of the next gadget row.
TEST(StratMapReader, GadgetCommentsAndTheirBlock) {
  Rows lines = {"0", "0", "# Axis BG icon STRBGICONS*"};
  for (int g = 0; g < 15; ++g) {
    if (g == 3) lines.insert(lines.end(), {"# first for row 3", "# last for row 3"});
    lines.push_back(std::to_string(g) + ",1,1,1");
  }
  auto doc = read(file(lines));
  // The block was empty: the line joins it, and row 0 keeps its default.
  EXPECT_EQ(doc->commentBlock(5), "# Axis BG icon STRBGICONS*\r\n");
  EXPECT_EQ(doc->list(SmList::Gadgets).Cell(0, GadgetCol::Comment), "# Axis BG icon STRBGICONS*");
  // Of two comment lines before row 3 only the last one is kept; row 4 had none and keeps its
  // default.
  EXPECT_EQ(doc->list(SmList::Gadgets).Cell(3, GadgetCol::Comment), "# last for row 3");
  EXPECT_EQ(doc->list(SmList::Gadgets).Cell(4, GadgetCol::Comment),
            "# Axis air re-supply marker STRGEAIRSUPPLY");

  // Once the block already holds # offsets, the next comment line is taken as row 0's comment,
  // which here equals its default text.
  lines.insert(lines.begin() + 2, "# offsets");
  doc = read(file(lines));
  EXPECT_EQ(doc->commentBlock(5), "# offsets\r\n");
  EXPECT_EQ(doc->list(SmList::Gadgets).Cell(0, GadgetCol::Comment), "# Axis BG icon STRBGICONS*");
}

TEST(StratMapReader, ASecondLineWithoutSenameMeansLsa) {
  // After the SEMAP rows a first comment line goes to slot 8, but a second line that does not name
  // SENAME marks the file as version 1.
  StratMapReadResult result = readStratMap(
      file(twoMaps({"1,1,1,1", "2,2,2,2", "# SENAME block", "# no name here", "3,3,3,3"})), 0, "x");
  ASSERT_TRUE(result.document);
  EXPECT_EQ(result.document->version(), 1);
  EXPECT_EQ(result.document->commentBlock(8), "# SENAME block\r\n");
  EXPECT_EQ(result.document->commentBlock(9), "# no name here\r\n");
  // "3,3,3,3" was the Allied naval count.
  EXPECT_EQ(result.document->fileCounts().navalAllied, 3);
}

TEST(StratMapReader, TheLastLineKeepsItsMissingLineEndOnlyAtTheEnd) {
  // A last line that ends with CR LF keeps it in slot 15.
  auto doc = read("0\r\n0\r\n" + file(Rows(15, "1,1,1,1")) + "1\r\n0\r\n0\r\n#End of file\r\n");
  EXPECT_EQ(doc->commentBlock(15), "#End of file\r\n");
  // A last line without a line end, cut off before the end of the file, gets CR LF added in its
  // block.
  doc = read("2\r\nA\r\nB\r\n# cut short");
  EXPECT_EQ(doc->commentBlock(1), "# cut short\r\n");
  // The count of 1 is recorded, but no name line follows, so the map list stays empty.
  doc = read("1");  // one line, no line end at all
  EXPECT_EQ(doc->list(SmList::SM).ListCount(), 0);
  EXPECT_EQ(doc->fileCounts().maps, 1);
}

TEST(StratMapReader, RefusesWhatIsNoStratMapFile) {
  const std::string notOne = "Not a StratMap file: 'x.txt' (its first data line is not the number of maps).";
  // An empty first line, words, a negative number and a number followed by text are all refused as
  // a first data line.
  EXPECT_EQ(readError("\r\n3\r\nA\r\n"), notOne);
  EXPECT_EQ(readError("Hello world\nThis is a letter.\n"), notOne);
  EXPECT_EQ(readError("-1\r\n"), notOne);
  EXPECT_EQ(readError("3 maps\r\n"), notOne);
  // Comments alone give the other message: no count was found at all.
  EXPECT_EQ(readError("# only\r\n# comments\r\n"), "Not a StratMap file: 'x.txt' (it holds no number of maps).");
  // 20000 rows is the limit, for the first count as well as for a later one such as the arrow
  // count.
  EXPECT_EQ(readError("20001\r\n"), "File too large: 'x.txt' (a count of 20001 rows is more than 20000).");
  EXPECT_EQ(readError("0\r\n2000000000\r\n"),
            "File too large: 'x.txt' (a count of 2000000000 rows is more than 20000).");
  // A map name of 255 characters is accepted and one of 256 is refused; names are counted from 0,
  // so the second name is map name 1.
  EXPECT_TRUE(readStratMap("2\r\nA\r\n" + std::string(255, 'n'), 0, "x").document);
  EXPECT_EQ(readError("2\r\nA\r\n" + std::string(256, 'n')),
            "Map name too long: 'x.txt' (map name 1 is longer than 255 characters).");
}

// A BTD chosen in place of StratMap.txt is told as what it is not: its
// first line is its version number, not a count of maps that the file could
// hold. A text file whose count is only beyond the limit is too large.
TEST(StratMapReader, ABTDFileIsNoStratMapFileAndAHugeCountIsTooLarge) {
  // The message names the version number the BTD file begins with.
  const std::string notOne = "Not a StratMap file: 'x.txt' (it begins as a text BTD file does, with the version "
                             "number 19990326, not with a number of maps).";
  const Rows hill = {"19990326", "12", "2", "Bridge\t50\t2\t3\t-3", "Church\t100\t20\t5\t-1", "Hill", "Allies go",
                     "Axis stay"};
  // Each case names itself in the failure output through what.
  const struct {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"text BTD", file(hill), notOne},
      {"text BTD, LF", file(hill, "\n"), notOne},
      {"text BTD without VLs", file({"19990326", "0", "0", "Hill", "", ""}), notOne},
      {"version line alone", "19990326", notOne},
      {"binary BTD", std::string("\x36\x07\x31\x01\x0C", 5) + std::string(8521, '\0'),
       "Not a StratMap file: 'x.txt' (it holds the control byte 0x07 at offset 1, so it is not a text file)."},
      // Text files that only claim too many rows.
      {"count alone", "20001\r\n", "File too large: 'x.txt' (a count of 20001 rows is more than 20000)."},
      {"comment first", "# maps\r\n" + file(hill),
       "File too large: 'x.txt' (a count of 19990326 rows is more than 20000)."},
  };
  for (const auto& c : cases) EXPECT_EQ(readError(c.bytes), c.message) << c.what;

  // A text file that holds as many lines as its count of maps, however it
  // begins, is a StratMap.txt too large to read.
  std::string huge = "1999000\n";
  huge.append(1999000, '\n');
  // A file with 1999000 line ends has lines enough for its count, so it is called too large rather
  // than not a StratMap file.
  EXPECT_EQ(readError(huge), "File too large: 'x.txt' (a count of 1999000 rows is more than 20000).");
}

// Binary bytes behind a first line that reads as a map count.
TEST(StratMapReader, RefusesABinaryFileWhateverItsFirstLine) {
  // Even when the first line is a valid count, a control or NUL byte anywhere refuses the file,
  // and the message gives the byte and its offset counted from 0.
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {std::string("3\r\n\x17\xC8\0\xFF\x01", 8),
       "Not a StratMap file: 'x.txt' (it holds the control byte 0x17 at offset 3, so it is not a text file)."},
      {std::string("3\r\nA\r\nB\0C\r\n", 11),
       "Not a StratMap file: 'x.txt' (it holds a NUL byte at offset 7, so it is not a text file)."},
      {"1\r\nA\x1A\r\n",
       "Not a StratMap file: 'x.txt' (it holds the control byte 0x1A at offset 4, so it is not a text file)."},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10),
       "Not a StratMap file: 'x.txt' (it holds the control byte 0x1A at offset 6, so it is not a text file)."},
  };
  for (const auto& c : cases) EXPECT_EQ(readError(c.bytes), c.message);

  // TABs are text, and a last Ctrl+Z is the end-of-file mark of old editors.
  auto doc = read("2\r\nA\tB\r\nC\r\n#End of file\x1A");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->list(SmList::SM).Cell(0, MapCol::Name), "A\tB");
  EXPECT_EQ(doc->commentBlock(1), "#End of file\r\n");
}
