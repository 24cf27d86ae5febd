/*
 * Tests the text form of a BTD: reading it into an image of raw field texts, from a stream and
 * from memory alike, and encoding an image back to CR LF lines. The lines run as version, index,
 * VL count, one line per VL, map name, then the allied and axis briefings.
 */
#include <gtest/gtest.h>

#include "btd/BTDTestBytes.h"
#include "btd/BTDTextForm.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// The image read from a stream of bytes, checked to be the one read from
// the bytes in memory.
BTDTextImage readBoth(const std::string& bytes, int32_t maxVLs = kBTDMaxVLs) {
  auto in = BinaryReader::fromBytes(bytes);
  BTDTextImage image = readBTDText(*in, 3, maxVLs);
  // Both readers get the same arguments, so any drift between stream and memory reading fails the
  // calling test.
  EXPECT_EQ(readBTDText(std::string_view(bytes), 3, maxVLs), image);
  return image;
}

}  // namespace

TEST(BTDTextForm, ReadsRawFieldsUnconverted) {
  const auto image =
      readBoth(crlfLines({"\t19990326", "050", "\t\t3", "Bridge\t\t100\t12\t7\t-1\tsixth", "Two\t50", "", "Map", "A", "B"}));
  EXPECT_TRUE(image.hasData);
  EXPECT_EQ(image.version, "19990326");
  EXPECT_EQ(image.indexText, "050");
  ASSERT_EQ(image.vls.size(), 3u);
  EXPECT_EQ(image.vls[0], (std::vector<std::string>{"Bridge", "100", "12", "7", "-1"}));
  EXPECT_EQ(image.vls[1], (std::vector<std::string>{"Two", "50"}));
  EXPECT_TRUE(image.vls[2].empty());
  EXPECT_EQ(image.mapName, "Map");
  EXPECT_EQ(image.briefingAxis, "B");
}

TEST(BTDTextForm, VLLinesStopAtTheLimitAndAtTheEnd) {
  // The count line says 1000, but only 20 VL lines follow.
  std::vector<std::string> lines = {"19990326", "1", "1000"};
  for (int i = 0; i < 20; ++i) lines.push_back("V" + std::to_string(i));
  // With a limit of 10 the reading stops at ten VLs, and the eleventh line, V10, is taken as the
  // map name.
  auto image = readBoth(crlfLines(lines), 10);
  EXPECT_EQ(image.vls.size(), 10u);
  EXPECT_EQ(image.mapName, "V10");
  // With a limit above the lines present, the VLs end where the file does, leaving the map name
  // empty.
  image = readBoth(crlfLines(lines), 1000000);
  EXPECT_EQ(image.vls.size(), 20u);
  EXPECT_EQ(image.mapName, "");
  EXPECT_FALSE(readBoth("").hasData);
}

TEST(BTDTextForm, EncodesCRLFLinesAndKeepsLineBreaksOutOfValues) {
  BTDTextImage image;
  image.version = "19990326";
  image.indexText = "4";
  // Each line break inside a value becomes one blank, CR LF counting as one, so one CR LF CR LF
  // two gives two blanks. Quotation marks are written as given.
  image.vls = {{"A", "50", "1", "2", "-1"}, {"B\r\nC", "100", "3", "4", "-4"}};
  image.mapName = "M\nN";
  image.briefingAllied = "one\r\n\r\ntwo\rthree";
  image.briefingAxis = "\"quoted\"";
  EXPECT_EQ(encodeBTDText(image), crlfLines({"19990326", "4", "2", "A\t50\t1\t2\t-1", "B C\t100\t3\t4\t-4", "M N",
                                             "one  two three", "\"quoted\""}));
  // An empty image still writes six lines, with the VL count as 0.
  EXPECT_EQ(encodeBTDText(BTDTextImage{}), crlfLines({"", "", "0", "", "", ""}));
}

TEST(BTDTextForm, EmptyVLFieldsAreWrittenAsBlanksSoNoFieldMovesUp) {
  BTDTextImage image;
  // An empty field, or one holding only a TAB, is written as one blank. A reader that skips empty
  // TAB fields then keeps each value in its place, and the blank comes back as read.
  image.vls = {{"", "50", "", "2", "-1"}, {"\t", "100"}};
  const std::string written = encodeBTDText(image);
  EXPECT_EQ(written, crlfLines({"", "", "2", " \t50\t \t2\t-1", " \t100", "", "", ""}));
  auto in = BinaryReader::fromBytes(written);
  const auto back = readBTDText(*in, 3);
  ASSERT_EQ(back.vls.size(), 2u);
  EXPECT_EQ(back.vls[0], (std::vector<std::string>{" ", "50", " ", "2", "-1"}));
  EXPECT_EQ(back.vls[1], (std::vector<std::string>{" ", "100"}));
}

TEST(BTDTextForm, QuotationMarksAreAddedOnlyWhereMissing) {
  // A mark is added at each end that lacks one. A lone mark counts as both ends, and an empty text
  // gets a single mark.
  const std::pair<std::string, std::string> cases[] = {
      {"text", "\"text\""},     {"\"text", "\"text\""},       {"text\"", "\"text\""},
      {"\"a\"b\"", "\"a\"b\""}, {"", "\""},                   {"\"", "\""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(AddQuotationMarksToBriefing(in), out) << in;
}
