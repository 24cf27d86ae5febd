// Files this program writes read back to the same document and the same
// bytes.

#include <gtest/gtest.h>

#include <functional>

#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapTestSupport.h"
#include "stratmap/StratMapWriter.h"

using namespace torvek;
using namespace torvek::test;

namespace {

std::unique_ptr<StratMapDocument> readBytes(const std::string& bytes, int32_t startVersion) {
  StratMapReadResult result = readStratMap(bytes, startVersion, "StratMap.txt");
  // If the read fails the failure is recorded but the test goes on, and the returned pointer is
  // null, so every caller checks it before use. The `->message` after `<<` is only evaluated when
  // the expectation fails, that is when `error` is set.
  EXPECT_FALSE(result.error) << result.error->message;
  return std::move(result.document);
}

// Returns the encoder's bytes even when it reported an error. The error is recorded as a test
// failure, and the bytes are then expected to be empty.
std::string encoded(const StratMapDocument& doc) {
  StratMapEncoding file = encodeStratMap(doc);
  EXPECT_FALSE(file.error) << file.error->message;
  return file.bytes;
}

// Compares every list named in kAllSmLists row by row, then each comment slot from 0 up to
// kCommentSlotCount, then the version and the scenario editor side. The streamed list name or slot
// number tells which part differed.
void expectSameLists(const StratMapDocument& a, const StratMapDocument& b) {
  for (SmList list : kAllSmLists) EXPECT_EQ(rowsOf(a, list), rowsOf(b, list)) << listControlName(list);
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot)
    EXPECT_EQ(a.commentBlock(slot), b.commentBlock(slot)) << slot;
  EXPECT_EQ(a.version(), b.version());
  EXPECT_EQ(a.scenarioEditorSide(), b.scenarioEditorSide());
}

}  // namespace

TEST(StratMapRoundTrip, FixturesByteForByte) {
  for (const char* name : {"campaign-v0.txt", "campaign-v1.txt", "new-document-v0.txt",
                           "new-document-v1.txt", "new-document-war-v0.txt"}) {
    const std::string bytes = fixture(name);
    // Stops here on an empty fixture, so that an encoding that is also empty cannot pass the byte
    // comparison below.
    ASSERT_FALSE(bytes.empty()) << name;
    // Whatever version the reading window had.
    for (int32_t start : {0, 1}) {
      // Both starting versions must give a document that encodes to the fixture's exact bytes, so
      // the version the file itself holds decides the output.
      const auto doc = readBytes(bytes, start);
      ASSERT_TRUE(doc) << name;
      const std::string again = encoded(*doc);
      // The streamed start tells which of the two starting versions broke the round trip.
      EXPECT_EQ(again, bytes) << name << " read into version " << start;
      const auto back = readBytes(again, start);
      ASSERT_TRUE(back);
      // Reading the re-encoded bytes must give back the same lists, comment blocks, version and
      // side, not just bytes of equal text.
      expectSameLists(*doc, *back);
    }
  }
}

// Goes through the document's own load and save instead of the reader and writer directly. load is
// given the folder, and the file was written there as StratMap.txt. Both calls return nothing on
// success.
TEST(StratMapRoundTrip, SavedFilesLoadAndSaveBackTheSame) {
  for (const char* name : {"campaign-v0.txt", "campaign-v1.txt"}) {
    TempDir dir;
    writeFile(dir.file("StratMap.txt"), fixture(name));
    StratMapDocument doc;
    ASSERT_FALSE(doc.load(dir.path())) << name;
    ASSERT_FALSE(doc.save(dir.file("again.txt"))) << name;
    EXPECT_EQ(readFile(dir.file("again.txt")), fixture(name)) << name;
  }
}

TEST(StratMapRoundTrip, NewDocumentsSaveReadSave) {
  for (int32_t version : {0, 1}) {
    StratMapDocument doc(version);
    const std::string first = encoded(doc);
    // Reads with the other starting version (0 becomes 1, 1 becomes 0). The file's own version
    // must still win, and encoding it again must give the first bytes.
    const auto back = readBytes(first, 1 - version);
    ASSERT_TRUE(back);
    EXPECT_EQ(encoded(*back), first);
  }
}

TEST(StratMapRoundTrip, EditedDocumentReadsBackAsItWasWritten) {
  StratMapDocument doc;
  // Row 2's name is empty. The first name holds a comma and a non-ASCII letter, and that name must
  // come back as one cell (checked below).
  setRows(doc, SmList::SM, {"0|St-L\u00f4, Manche|1|2|3|4|5|6", "1|Carentan|7|8|9|10|11|12",
                            "2||13|14|15|16|17|18"});
  setRows(doc, SmList::SA, {"0||2||1|1|1|1", "2||1||2|2|2|2"});
  setRows(doc, SmList::NavalAllied, {"2||3|3|3|3"});
  for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief})
    setRows(doc, list, {"0||1|2|3|4", "1||5|6|7|8", "2||9|10||"});
  setRows(doc, SmList::RedCircle, {"0||1|2", "1||3|4", "2||,|"});
  // Sets X after the rows are built, replacing the "," that the row text put in that cell.
  doc.list(SmList::RedCircle).setCell(2, RectCol::X, "5");
  // Slot 15 gets text with no final line break, so the writer must write it as it stands.
  doc.setCommentBlock(15, "# the end\r\n#End of file");
  doc.setCommentBlock(3, "# \u20ac arrows\r\n");
  const std::string first = encoded(doc);
  // Reading with start 1 still gives bytes equal to the first encoding.
  const auto back = readBytes(first, 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(encoded(*back), first);
  EXPECT_EQ(back->list(SmList::SM).Cell(0, MapCol::Name), "St-L\u00f4, Manche");
  EXPECT_EQ(back->commentBlock(3), "# \u20ac arrows\r\n");
  // The comment text was set as UTF-8 but is written as a single byte. The read above turns that
  // byte back into the same UTF-8 text.
  EXPECT_NE(first.find("# \x80 arrows"), std::string::npos);  // the euro sign as one byte
  // The lists read back as they stood, names and gadget names aside.
  for (SmList list : {SmList::SEMAP, SmList::Debrief})
    for (int32_t c : {RectCol::X, RectCol::Y, RectCol::Width, RectCol::Height})
      EXPECT_EQ(columnOf(*back, list, c), columnOf(doc, list, c));
}

// The writer makes only files its reader opens: at each limit of the reader
// the file opens again and reads back to the same bytes, and one step past
// it nothing is written. The limits are the rows of each list that the file
// counts, the length of a map name (in the file's bytes, so two-byte UTF-8
// characters count once), the file's size, and the control bytes a cell
// can hold: TAB, DEL and the C1 controls of Windows-1252's five undefined
// bytes read as text; any other control byte makes the file binary.
TEST(StratMapRoundTrip, AtTheReadersLimitsTheWriterWritesOnlyWhatOpensAgain) {
  constexpr int32_t kMax = kStratMapMaxRows;
  // Exactly as many single-byte characters as the name limit allows.
  const std::string longName(kStratMapMaxNameBytes, 'n');
  // Returns an edit that gives `list` n rows with "1" in the first cell. Arrow rows also get "0"
  // as their end map, so each arrow ends at a numbered map and the row count is the only limit the
  // case reaches.
  auto rows = [](SmList list, int32_t n) {
    return [=](StratMapDocument& doc) {
      ListBoxData& data = doc.list(list);
      data.DeleteAllRows();
      for (int32_t r = 0; r < n; ++r) data.AddRow("1");
      for (int32_t r = 0; r < n && list == SmList::SA; ++r) data.setCell(r, ArrowCol::End, "0");
    };
  };
  // Returns an edit that empties the arrow and Allied naval lists, so no arrow or naval row points
  // past the new maps. It then gives the five map and rectangle lists n rows numbered from 0, each
  // named `name`, with columns 2 to 5 set to `coordinate`. The bound on ColumnCount keeps the loop
  // inside narrower lists.
  auto maps = [](int32_t n, std::string name, std::string coordinate = "") {
    return [=](StratMapDocument& doc) {
      test::setRows(doc, SmList::SA, {});
      test::setRows(doc, SmList::NavalAllied, {});
      for (SmList list : {SmList::SM, SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle}) {
        ListBoxData& data = doc.list(list);
        data.DeleteAllRows();
        for (int32_t r = 0; r < n; ++r) {
          data.AddRow(std::to_string(r));
          data.setCell(r, 1, name);
          for (int32_t c = 2; c < 6 && c < data.ColumnCount(); ++c) data.setCell(r, c, coordinate);
        }
      }
    };
  };
  // Returns an edit of one cell of row 1, the second row, which the refusal messages call "row 2".
  auto cell = [](SmList list, int32_t column, std::string text) {
    return [=](StratMapDocument& doc) { doc.list(list).setCell(1, column, text); };
  };
  struct Case {
    const char* what;
    std::function<void(StratMapDocument&)> make;
    // The exact message the encoder must give. When it is set, the encoder must also produce no
    // bytes.
    const char* refusal;  // nullptr when the file is written
  };
  const std::vector<Case> cases = {
      {"20000 maps", maps(kMax, "Map"), nullptr},
      {"20001 maps", maps(kMax + 1, "Map"),
       "Nothing was saved: the map list has 20001 rows; a StratMap.txt holds at most 20000 rows in a list, and a "
       "longer one would not open again."},
      {"20000 arrows", rows(SmList::SA, kMax), nullptr},
      {"20001 arrows", rows(SmList::SA, kMax + 1),
       "Nothing was saved: the arrow list has 20001 rows; a StratMap.txt holds at most 20000 rows in a list, and "
       "a longer one would not open again."},
      {"20000 Allied naval maps", rows(SmList::NavalAllied, kMax), nullptr},
      {"20001 Allied naval maps", rows(SmList::NavalAllied, kMax + 1),
       "Nothing was saved: the Allied naval list has 20001 rows; a StratMap.txt holds at most 20000 rows in a "
       "list, and a longer one would not open again."},
      {"20000 Axis naval maps", rows(SmList::NavalAxis, kMax), nullptr},
      {"20001 Axis naval maps", rows(SmList::NavalAxis, kMax + 1),
       "Nothing was saved: the Axis naval list has 20001 rows; a StratMap.txt holds at most 20000 rows in a "
       "list, and a longer one would not open again."},
      {"a map name of 255 characters", cell(SmList::SM, MapCol::Name, longName), nullptr},
      {"a map name of 255 two-byte characters", cell(SmList::SM, MapCol::Name, [] {
         // Each of the 255 pairs is one two-byte UTF-8 character. The string is 510 bytes as
         // UTF-8, yet it is accepted because the limit is counted in the file's bytes.
         std::string name;
         for (size_t i = 0; i < kStratMapMaxNameBytes; ++i) name += "\xC3\xA9";
         return name;
       }()),
       nullptr},
      {"a map name of 256 characters", cell(SmList::SM, MapCol::Name, longName + "n"),
       "Nothing was saved: the map list, row 2: the map name is longer than 255 characters, and the file would "
       "not open again."},
      {"20000 maps of 255-character names", maps(kMax, longName), nullptr},
      {"a file larger than the reader takes", maps(kMax, longName, "-2147483648"),
       "Nothing was saved: the file would take 9622598 bytes; a StratMap.txt of more than 8388608 bytes would "
       "not open again."},
      {"TAB in a map name", cell(SmList::SM, MapCol::Name, "Hill\t112"), nullptr},
      {"TAB in a coordinate", cell(SmList::SEMAP, RectCol::X, "\t5"), nullptr},
      {"TAB in a gadget comment line", cell(SmList::Gadgets, GadgetCol::Comment, "# Axis\tair"), nullptr},
      {"DEL in a map name", cell(SmList::SM, MapCol::Name, "Hill\x7F"), nullptr},
      {"a C1 control in a map name", cell(SmList::SM, MapCol::Name, "Hill \xC2\x81\xC2\x9D"), nullptr},
      {"0x01 in a map name", cell(SmList::SM, MapCol::Name, "Hill\x01"),
       "Nothing was saved: the map list, row 2: the \"Map name\" cell holds a control character, which a text "
       "file cannot hold."},
      {"0x1F in a coordinate", cell(SmList::Debrief, RectCol::Y, "5\x1F"),
       "Nothing was saved: the DebriefScreen list, row 2: the \"Y\" cell holds a control character, which a "
       "text file cannot hold."},
      {"Ctrl+Z in a map name", cell(SmList::SM, MapCol::Name, "Hill\x1A"),
       "Nothing was saved: the map list, row 2: the \"Map name\" cell holds a control character, which a text "
       "file cannot hold."},
      {"a line break in a map name", cell(SmList::SM, MapCol::Name, "Hill\r"),
       "Nothing was saved: the map list, row 2: the \"Map name\" cell holds a line break."},
  };
  for (const Case& c : cases) {
    StratMapDocument doc;
    // Each case starts from the same two maps, so row 1 exists for `cell` edits. There is also one
    // arrow and two rows in each rectangle list.
    setRows(doc, SmList::SM, {"0|Caen|1|2|3|4|5|6", "1|Hill|7|8|9|10|11|12"});
    setRows(doc, SmList::SA, {"0||1||1|1|1|1"});
    for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
      setRows(doc, list, {"0||1|2|3|4", "1||5|6|7|8"});
    c.make(doc);
    const StratMapEncoding file = encodeStratMap(doc);
    if (c.refusal) {
      // On a refusal the message must match word for word, and no partial file may be returned.
      ASSERT_TRUE(file.error) << c.what;
      EXPECT_EQ(file.error->message, c.refusal) << c.what;
      EXPECT_TRUE(file.bytes.empty()) << c.what;
      continue;
    }
    // The message is only built when the assertion fails, so `file.error` is never null when it is
    // dereferenced.
    ASSERT_FALSE(file.error) << c.what << ": " << file.error->message;
    EXPECT_LE(file.bytes.size(), kStratMapMaxFileBytes) << c.what;
    // Starting version 0 must still open the file. Re-encoding it must give the same bytes, and
    // the four lists whose rows the file counts must keep their row counts.
    const auto back = readBytes(file.bytes, 0);
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(encoded(*back), file.bytes) << c.what;
    for (SmList list : {SmList::SM, SmList::SA, SmList::NavalAllied, SmList::NavalAxis})
      EXPECT_EQ(back->list(list).ListCount(), doc.list(list).ListCount()) << c.what << " " << listControlName(list);
    // Names and X coordinates with TAB, DEL or C1 controls must come back unchanged, not only the
    // same length of list.
    EXPECT_EQ(columnOf(*back, SmList::SM, MapCol::Name), columnOf(doc, SmList::SM, MapCol::Name)) << c.what;
    EXPECT_EQ(columnOf(*back, SmList::SEMAP, RectCol::X), columnOf(doc, SmList::SEMAP, RectCol::X)) << c.what;
  }
}
