/*
 * Tests encodeStratMap, which turns a StratMapDocument into file bytes or into an error message
 * with no bytes. New documents must match stored fixture files. Cells must come out as
 * comma-joined lines with CRLF line ends. Any edit that would read back differently must be
 * refused with an exact message. Empty comment blocks are filled where a default reads back the
 * same, and readStratMap checks the round trip. Encoding must not change the document.
 */
#include "stratmap/StratMapWriter.h"

#include <gtest/gtest.h>

#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using Rows = std::vector<std::string>;

namespace {

// Returns the bytes and fails the test if an error came back, printing its message.
std::string encoded(const StratMapDocument& doc) {
  StratMapEncoding file = encodeStratMap(doc);
  EXPECT_FALSE(file.error) << file.error->message;
  return file.bytes;
}

// Expects no bytes and returns the error message. If the document was saved instead, it returns
// "(saved)", so a missing refusal shows up as a message mismatch.
std::string refusal(const StratMapDocument& doc) {
  StratMapEncoding file = encodeStratMap(doc);
  EXPECT_TRUE(file.bytes.empty());
  return file.error ? file.error->message : "(saved)";
}

// Two maps with an arrow each way, every per-map row filled.
void twoMaps(StratMapDocument& doc) {
  // Rows are given as pipe-separated cells. There are two maps, and two arrows, from 0 to 1 and
  // from 1 to 0. Each per-map list gets exactly two rows, one per map, so the writer's length and
  // map-order checks pass.
  setRows(doc, SmList::SM, {"0|Caen|1|2|3|4|5|6", "1|Hill|7|8|9|10|11|12"});
  setRows(doc, SmList::SA, {"0||1||1|1|1|1", "1||0||2|2|2|2"});
  for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
    setRows(doc, list, {"0||1|2|3|4", "1||5|6|7|8"});
}

}  // namespace

// Setting version 1 on a version-0 document gives the same bytes as creating it at version 1.
// After the WaR defaults, DefaultGDGEntriesTLD brings back the bytes of a fresh version-0
// document.
TEST(StratMapWriter, NewDocumentGivesTheDefaultFile) {
  StratMapDocument v0(0);
  EXPECT_EQ(encoded(v0), fixture("new-document-v0.txt"));
  StratMapDocument v1(1);
  EXPECT_EQ(encoded(v1), fixture("new-document-v1.txt"));
  v0.SetStratmapVersion(1);
  EXPECT_EQ(encoded(v0), fixture("new-document-v1.txt"));
  StratMapDocument war(0);
  DefaultGDGEntriesWaR(war);
  EXPECT_EQ(encoded(war), fixture("new-document-war-v0.txt"));
  DefaultGDGEntriesTLD(war);
  EXPECT_EQ(encoded(war), fixture("new-document-v0.txt"));
}

TEST(StratMapWriter, NumbersAndFields) {
  StratMapDocument doc;
  twoMaps(doc);
  setRows(doc, SmList::SA, {"0||01||||x|", "1|| 0||1|2|3|4"});
  setRows(doc, SmList::NavalAllied, {"01|n|9|9|9|9"});
  doc.setScenarioEditorSide(-1);
  const std::string bytes = encoded(doc);
  // The arrow count 2 is followed by each arrow's start and end map. "01" is written as 1 and " 0"
  // as 0. The four following cells keep their text, empty or not, as ",,x,".
  EXPECT_NE(bytes.find("\r\n2\r\n0,1\r\n1,0\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n,,x,\r\n1,2,3,4\r\n"), std::string::npos);
  // The naval cell "01" is likewise written as the number 1.
  EXPECT_NE(bytes.find("\r\n1\r\n1\r\n"), std::string::npos);  // one Allied naval map: map 1
  EXPECT_NE(bytes.find("\r\n-1\r\n"), std::string::npos);
  // Only the first N rows of a longer per-map list.
  setRows(doc, SmList::Debrief, {"0||1|2|3|4", "1||5|6|7|8", "2||extra"});
  // Per-map lists are cut to the map count, here 2, so the third Debrief row is never written.
  EXPECT_EQ(encoded(doc).find("extra"), std::string::npos);
}

TEST(StratMapWriter, RefusesWhatWouldReadBackDifferently) {
  struct Case {
    const char* what;
    void (*edit)(StratMapDocument&);
    const char* message;
  };
  // Row numbers in the messages count from 1: a setCell on row index 1 is reported as "row 2". The
  // gadget list must have exactly 15 rows.
  const Case cases[] = {
      {"comma in a joined cell", [](StratMapDocument& d) { d.list(SmList::SM).setCell(1, MapCol::X, "9,5"); },
       "Nothing was saved: the map list, row 2: the \"X\" cell holds a comma, which would split it in two."},
      {"line break", [](StratMapDocument& d) { d.list(SmList::SM).setCell(0, MapCol::Name, "Ca\nen"); },
       "Nothing was saved: the map list, row 1: the \"Map name\" cell holds a line break."},
      {"control character", [](StratMapDocument& d) { d.list(SmList::SA).setCell(0, ArrowCol::X, "5\x07"); },
       "Nothing was saved: the arrow list, row 1: the \"X\" cell holds a control character, which a "
       "text file cannot hold."},
      {"control character in a block", [](StratMapDocument& d) { d.setCommentBlock(15, "#End\x1A"); },
       "Nothing was saved: the comment lines at the end of the file hold a control character, which a "
       "text file cannot hold."},
      {"name as a comment", [](StratMapDocument& d) { d.list(SmList::SM).setCell(0, MapCol::Name, "#Caen"); },
       "Nothing was saved: the map list, row 1: the map name begins with \"#\", which would read back "
       "as a comment line."},
      {"first field as a comment", [](StratMapDocument& d) { d.list(SmList::SEMAP).setCell(1, RectCol::X, "#5"); },
       "Nothing was saved: the SEMAP list, row 2: the \"X\" cell begins with \"#\", which would read "
       "back as a comment line."},
      {"empty arrow end", [](StratMapDocument& d) { d.list(SmList::SA).setCell(1, ArrowCol::End, ""); },
       "Nothing was saved: the arrow list, row 2: the end map has no map number."},
      {"naval row without a number", [](StratMapDocument& d) { setRows(d, SmList::NavalAxis, {"abc"}); },
       "Nothing was saved: the Axis naval list, row 1: the map has no map number."},
      {"not Windows-1252", [](StratMapDocument& d) { d.list(SmList::SM).setCell(1, MapCol::Name, "\u2713"); },
       "Nothing was saved: the map list, row 2: the \"Map name\" cell holds a character that "
       "Windows-1252 cannot store."},
      {"short SEMAP", [](StratMapDocument& d) { d.list(SmList::SEMAP).RemoveRow(1); },
       "The SEMAP list contains less lines then expected."},
      {"short SENAME", [](StratMapDocument& d) { d.list(SmList::SENAME).RemoveRow(1); },
       "The SENAME list contains less lines then expected."},
      {"short Debrief", [](StratMapDocument& d) { d.list(SmList::Debrief).DeleteAllRows(); },
       "The DebriefScreen list contains less lines then expected."},
      {"short RedCircle", [](StratMapDocument& d) { d.list(SmList::RedCircle).RemoveRow(0); },
       "The RedCircle-Hotspot list contains less lines then expected."},
      {"per-map order", [](StratMapDocument& d) { d.list(SmList::Debrief).MoveRow(1, 0); },
       "Nothing was saved: the DebriefScreen list, row 1: it is not map 0's row; the lists must be in "
       "map order."},
      {"map numbers", [](StratMapDocument& d) { d.list(SmList::SM).MoveRow(1, 0); },
       "Nothing was saved: the map list, row 1: its number is not its position; renumber the maps "
       "first."},
      {"gadget rows", [](StratMapDocument& d) { d.list(SmList::Gadgets).RemoveRow(14); },
       "Nothing was saved: the start-screen gadget list has 14 rows; the file needs exactly 15."},
      {"gadget comment", [](StratMapDocument& d) { d.list(SmList::Gadgets).setCell(4, GadgetCol::Comment, "air"); },
       "Nothing was saved: the start-screen gadget list, row 5: the comment line does not begin with "
       "\"#\"."},
      {"first gadget comment", [](StratMapDocument& d) { d.list(SmList::Gadgets).setCell(0, GadgetCol::Comment, "# BG icon"); },
       "Nothing was saved: the start-screen gadget list, row 1: the comment line must begin with \"# "
       "Axis\", or it reads back as a block comment."},
      {"axis line in the gadget block", [](StratMapDocument& d) { d.setCommentBlock(5, "# Offsets\r\n# axis too\r\n"); },
       "Nothing was saved: a comment line before the start-screen gadgets begins with \"# Axis\" and "
       "would read back as the first gadget's comment line."},
      {"damaged block", [](StratMapDocument& d) { d.setCommentBlock(2, "# tiles\r\nno hash\r\n"); },
       "Nothing was saved: the comment lines before the map areas are damaged; each must begin with "
       "\"#\" and end with a line end."},
      {"open block", [](StratMapDocument& d) { d.setCommentBlock(14, "# circles"); },
       "Nothing was saved: the comment lines before the red circles are damaged; each must begin "
       "with \"#\" and end with a line end."},
      {"SENAME block", [](StratMapDocument& d) { d.setCommentBlock(8, "# SENAME\r\n# rectangles\r\n"); },
       "Nothing was saved: every comment line before the SENAME rectangles must hold \"SENAME\" "
       "within its first 12 characters."},
  };
  // Each case starts from a fresh two-map document, so only its own edit can cause the refusal.
  for (const Case& c : cases) {
    StratMapDocument doc;
    twoMaps(doc);
    c.edit(doc);
    EXPECT_EQ(refusal(doc), c.message) << c.what;
  }
}

// Blocks 4, 5 and 8 and the comments of gadgets 0 and 7 are emptied, and the writer must fill
// them. Block 5 and block 8 must read back as their defaults, and gadget 7 as its default
// resolution-marker line.
TEST(StratMapWriter, FillsInWhereTheDefaultsAreSafe) {
  StratMapDocument doc;
  twoMaps(doc);
  doc.setCommentBlock(5, "");
  doc.setCommentBlock(4, "");
  doc.setCommentBlock(8, "");
  doc.list(SmList::Gadgets).setCell(0, GadgetCol::Comment, "");
  doc.list(SmList::Gadgets).setCell(7, GadgetCol::Comment, "");
  const std::string bytes = encoded(doc);
  // Read with 1 as the second argument, the file still comes back as version 0.
  StratMapReadResult back = readStratMap(bytes, 1, "x");
  ASSERT_TRUE(back.document);
  EXPECT_EQ(back.document->version(), 0);
  EXPECT_EQ(back.document->commentBlock(5), defaultCommentBlock(5));
  EXPECT_EQ(back.document->commentBlock(8), defaultCommentBlock(8));
  EXPECT_EQ(back.document->list(SmList::Gadgets).Cell(7, GadgetCol::Comment),
            "# Resolution marker STRCROSSEDRIFLES");
  // The SENAME rows must read the same whichever of 0 or 1 is passed, and re-encoding the
  // read-back document must reproduce the bytes exactly.
  EXPECT_EQ(rowsOf(*back.document, SmList::SENAME), rowsOf(*readStratMap(bytes, 0, "x").document, SmList::SENAME));
  EXPECT_EQ(encoded(*back.document), bytes);

  // With no arrows the arrow block is read with the gadget block, and then
  // it is enough that one of them holds a line.
  doc.list(SmList::SA).DeleteAllRows();
  doc.setCommentBlock(4, "# arrows\r\n");
  EXPECT_EQ(encoded(doc).find(defaultCommentBlock(5)), std::string::npos);
}

// For a version-1 document whose block 9 is empty or holds a SENAME line, the writer puts
// defaultCommentBlock(9) in front. The file then reads back as version 1, even when read with 0.
// Block 9 reads back as the default followed by the original text.
TEST(StratMapWriter, AnLsaFileIsMarkedWhenItsNavalBlockDoesNotMarkIt) {
  for (const char* block9 : {"", "# SENAME would hide the version\r\n"}) {
    StratMapDocument doc(1);
    twoMaps(doc);
    doc.setCommentBlock(9, block9);
    const std::string bytes = encoded(doc);
    StratMapReadResult back = readStratMap(bytes, 0, "x");
    ASSERT_TRUE(back.document);
    EXPECT_EQ(back.document->version(), 1) << block9;
    EXPECT_EQ(back.document->commentBlock(9), defaultCommentBlock(9) + block9);
    EXPECT_EQ(encoded(*back.document), bytes);
  }
}

// Encoding twice must give the same bytes, leave the arrow rows unchanged and keep the changed
// mark set.
TEST(StratMapWriter, LeavesTheDocumentAsItWas) {
  StratMapDocument doc;
  twoMaps(doc);
  doc.MarkChanged(true);
  const Rows before = rowsOf(doc, SmList::SA);
  const std::string first = encoded(doc);
  EXPECT_EQ(encoded(doc), first);
  EXPECT_EQ(rowsOf(doc, SmList::SA), before);
  EXPECT_TRUE(doc.changed());
}
