/*
 * Checks the parser of help page text. A line starting "@@ " opens a section under the key after
 * it, and text before the first heading is dropped. Inner empty lines and tabs are kept, the empty
 * lines before the next heading are not, and CRLF reads like LF. A key with an index is written as
 * name(index), and a key that is not there reads as empty.
 */
#include "help/HelpPageText.h"

#include <gtest/gtest.h>

using namespace torvek;

TEST(HelpPageText, SectionsByKeyWithTabsAndInnerEmptyLinesKept) {
  const HelpPageText page = HelpPageText::parse(
      "ignored before the first heading\n"
      "@@ caption\n"
      "File formats\n"
      "@@ EditFieldFilePIX\n"
      "// header, 12 bytes\n"
      "char(4)\t\t\t// header-ID\n"
      "\n"
      "\t\n"
      "next entry\n"
      "\n"
      "\n"
      "@@ StaticTextSR(4)  \n"
      "For LSA: last.");
  EXPECT_EQ(page.text("caption"), "File formats");
  // The two empty lines before "@@ StaticTextSR(4)" are dropped, but the inner empty line and the
  // line holding only a tab stay.
  EXPECT_EQ(page.text("EditFieldFilePIX"), "// header, 12 bytes\nchar(4)\t\t\t// header-ID\n\n\t\nnext entry");
  // The spaces after the heading's key are not part of it, and text(name, 4) finds
  // "StaticTextSR(4)".
  EXPECT_EQ(page.text("StaticTextSR", 4), "For LSA: last.");
  EXPECT_EQ(page.all().size(), 3u);
}

TEST(HelpPageText, CrLfFilesReadLikeLfAndMissingKeysAreEmpty) {
  const HelpPageText page = HelpPageText::parse("@@ StaticTextBTD(0)\r\nline one\r\nline two\r\n@@ empty\r\n");
  EXPECT_EQ(page.text("StaticTextBTD(0)"), "line one\nline two");
  // "@@ empty" with nothing after it still makes a key whose text is "".
  EXPECT_TRUE(page.has("empty"));
  EXPECT_EQ(page.text("empty"), "");
  EXPECT_FALSE(page.has("StaticTextBTD(1)"));
  EXPECT_EQ(page.text("StaticTextBTD", 1), "");
  EXPECT_TRUE(HelpPageText::parse("").all().empty());
}

TEST(HelpPageText, KeysOfSingleControlsAndArrayElements) {
  EXPECT_EQ(HelpPageText::key("PushButton1", -1), "PushButton1");
  EXPECT_EQ(HelpPageText::key("BevelButtonSM", 10), "BevelButtonSM(10)");
}
