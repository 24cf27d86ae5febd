// Files this program writes read back to the same document and the same
// bytes.

#include <gtest/gtest.h>

#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapTestSupport.h"
#include "stratmap/StratMapWriter.h"

using namespace torvek;
using namespace torvek::test;

namespace {

std::unique_ptr<StratMapDocument> readBytes(const std::string& bytes, int32_t startVersion) {
  StratMapReadResult result = readStratMap(bytes, startVersion, "StratMap.txt");
  EXPECT_FALSE(result.error) << result.error->message;
  return std::move(result.document);
}

std::string encoded(const StratMapDocument& doc) {
  StratMapEncoding file = encodeStratMap(doc);
  EXPECT_FALSE(file.error) << file.error->message;
  return file.bytes;
}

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
    ASSERT_FALSE(bytes.empty()) << name;
    // Whatever version the reading window had.
    for (int32_t start : {0, 1}) {
      const auto doc = readBytes(bytes, start);
      ASSERT_TRUE(doc) << name;
      const std::string again = encoded(*doc);
      EXPECT_EQ(again, bytes) << name << " read into version " << start;
      const auto back = readBytes(again, start);
      ASSERT_TRUE(back);
      expectSameLists(*doc, *back);
    }
  }
}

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
    const auto back = readBytes(first, 1 - version);
    ASSERT_TRUE(back);
    EXPECT_EQ(encoded(*back), first);
  }
}

TEST(StratMapRoundTrip, EditedDocumentReadsBackAsItWasWritten) {
  StratMapDocument doc;
  setRows(doc, SmList::SM, {"0|St-L\u00f4, Manche|1|2|3|4|5|6", "1|Carentan|7|8|9|10|11|12",
                            "2||13|14|15|16|17|18"});
  setRows(doc, SmList::SA, {"0||2||1|1|1|1", "2||1||2|2|2|2"});
  setRows(doc, SmList::NavalAllied, {"2||3|3|3|3"});
  for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief})
    setRows(doc, list, {"0||1|2|3|4", "1||5|6|7|8", "2||9|10||"});
  setRows(doc, SmList::RedCircle, {"0||1|2", "1||3|4", "2||,|"});
  doc.list(SmList::RedCircle).setCell(2, RectCol::X, "5");
  doc.setCommentBlock(15, "# the end\r\n#End of file");
  doc.setCommentBlock(3, "# \u20ac arrows\r\n");
  const std::string first = encoded(doc);
  const auto back = readBytes(first, 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(encoded(*back), first);
  EXPECT_EQ(back->list(SmList::SM).Cell(0, MapCol::Name), "St-L\u00f4, Manche");
  EXPECT_EQ(back->commentBlock(3), "# \u20ac arrows\r\n");
  EXPECT_NE(first.find("# \x80 arrows"), std::string::npos);  // the euro sign as one byte
  // The lists read back as they stood, names and gadget names aside.
  for (SmList list : {SmList::SEMAP, SmList::Debrief})
    for (int32_t c : {RectCol::X, RectCol::Y, RectCol::Width, RectCol::Height})
      EXPECT_EQ(columnOf(*back, list, c), columnOf(doc, list, c));
}
