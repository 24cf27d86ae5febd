#include <gtest/gtest.h>

#include <filesystem>

#include "btd/BTDLines.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(BTDLines, LineEndModeComesFromTheFirstRunOfLineEndBytes) {
  TempDir dir;
  struct Case {
    std::string bytes;
    int32_t mode;
  };
  const Case cases[] = {
      {"", -1},           {"abc", -1},           {"abc\r\n", 3},   {"\r\nabc", 3}, {"a\n\rb", 3},
      {"a\r\r\nb", 3},    {"a\n\nb", 0},         {"a\r\rb", 2},    {"a\rb\nc", 2}, {"abc\n", 0},
  };
  for (const auto& c : cases) {
    writeFile(dir.file("f"), c.bytes);
    EXPECT_EQ(btdDetermineLineEnd(dir.file("f")), c.mode) << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(btdDetermineLineEnd(dir.file("missing")), -1);
  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_EQ(btdDetermineLineEnd(dir.file("folder")), -1);
}

TEST(BTDLines, ReaderEndsLinesByModeAndDropsOtherLineEndBytes) {
  struct Case {
    std::string bytes;
    int32_t mode;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abc", -1, {"abc"}},
      {"abc\r\n", 3, {"abc"}},
      {"abc\r\n\r\n", 3, {"abc", ""}},
      {"a\rb\nc", 2, {"a", "bc"}},
      {"a\rb\n", 3, {"ab"}},
      {"a\r\nb\r\n", 2, {"a", "b", ""}},
      {"a\nb\rc", -1, {"abc"}},
  };
  for (const auto& c : cases) {
    auto in = BinaryReader::fromBytes(c.bytes);
    std::vector<std::string> got;
    while (!in->eof()) got.push_back(btdReadLine(*in, c.mode));
    EXPECT_EQ(got, c.lines) << testing::PrintToString(c.bytes) << " mode " << c.mode;
  }
}

TEST(BTDLines, FieldsSkipEmptyTabFields) {
  EXPECT_EQ(btdFirstValueOfLine("\t\t12\t5"), "12");
  EXPECT_EQ(btdFirstValueOfLine("\t\t"), "");
  EXPECT_EQ(btdFirstValueOfLine(""), "");
  EXPECT_EQ(btdNonEmptyFields("Bridge\t\t100\t3\t4\t-1\tx", 5),
            (std::vector<std::string>{"Bridge", "100", "3", "4", "-1"}));
  EXPECT_EQ(btdNonEmptyFields("a\t", 5), (std::vector<std::string>{"a"}));
}
