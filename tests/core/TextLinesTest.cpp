/*
 * Tests line-end detection, line reading and writing, and field splitting in the core text
 * helpers. Detection is checked twice for each case: on bytes in memory, and on the same bytes
 * written to a file in a temporary folder. Reading is checked through a BinaryReader and through a
 * LineSplitter, and both must give the same lines for the same bytes and mode. The reading helpers
 * loop until the source reports its end, so a case's expected lines include any empty line that
 * the last read returns.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/TextLines.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Every line a reader gets from bytes in the given mode.
std::vector<std::string> readAll(const std::string& bytes, int32_t mode) {
  // The reader is read until eof. A line end that a read consumes right before the end therefore
  // adds no extra empty line.
  auto in = BinaryReader::fromBytes(bytes);
  std::vector<std::string> lines;
  while (!in->eof()) lines.push_back(gmReadLine(*in, mode));
  return lines;
}

// The same through the splitter of bytes in memory.
std::vector<std::string> splitAll(const std::string& bytes, int32_t mode) {
  LineSplitter splitter(bytes, mode);
  std::vector<std::string> lines;
  while (!splitter.atEnd()) lines.emplace_back(splitter.next());
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextLines, DetectsTheModeFromTheFirstRunOfLineEnds) {
  struct Case {
    std::string bytes;
    int32_t mode;
  };
  // The cases show the rule. The first run of CR and LF bytes decides the mode. A run holding both
  // kinds is CRLF whatever their order (LF then CR, or CR CR LF). A run of CRs alone is CR, a run
  // of LFs alone is LF, and bytes with no line end give kEolNone.
  const std::vector<Case> cases = {
      {"", kEolNone},
      {"abc", kEolNone},
      {"abc\r\n", kEolCRLF},
      {"abc\r\n\r\n", kEolCRLF},
      {"\r\nabc", kEolCRLF},
      {"a\n\rb", kEolCRLF},
      {"a\r\r\nb", kEolCRLF},
      {"a\n\nb\r", kEolLF},
      {"a\r\rb\n", kEolCR},
      {"a\rb\nc", kEolCR},  // only the first run counts
      {"abc\n", kEolLF},
  };
  TempDir dir;
  for (const auto& c : cases) {
    EXPECT_EQ(determineEolMode(c.bytes), c.mode) << testing::PrintToString(c.bytes);
    // The same file is rewritten for each case, so the file detector sees exactly the bytes that
    // determineEolMode saw.
    writeFile(dir.file("f.txt"), c.bytes);
    EXPECT_EQ(gmDetermineEOL_Delimiter(dir.file("f.txt")), c.mode) << testing::PrintToString(c.bytes);
  }
}

TEST(TextLines, DetectorGivesNoneForItemsThatAreNotReadableFiles) {
  TempDir dir;
  // An empty name, a missing file and a folder all give kEolNone rather than an error.
  EXPECT_EQ(gmDetermineEOL_Delimiter(""), kEolNone);
  EXPECT_EQ(gmDetermineEOL_Delimiter(dir.file("missing")), kEolNone);
  EXPECT_EQ(gmDetermineEOL_Delimiter(dir.path()), kEolNone);
  writeFile(dir.file("locked"), "a\nb");
  // With every permission bit removed, an ordinary user cannot read the file. The expectation is
  // made only where access() agrees.
  std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::none);
  if (::access(dir.file("locked").c_str(), R_OK) != 0) {  // root reads anything
    EXPECT_EQ(gmDetermineEOL_Delimiter(dir.file("locked")), kEolNone);
  }
}

TEST(TextLines, DetectorReadsALargeFileWithoutLineEndsInChunks) {
  ScopedScriptedUi ui;
  TempDir dir;
  // The file holds 1048576 x bytes with its only line end at the very end, so the detector must
  // scan all of it before it finds a run.
  writeFile(dir.file("big"), std::string(1 << 20, 'x') + "\r\n");
  EXPECT_EQ(gmDetermineEOL_Delimiter(dir.file("big")), kEolCRLF);
  // ui.yields counts turns given to the scripted UI. Between 1 and 99 turns over 1048578 bytes
  // means each turn covers more than 10,000 bytes on average.
  EXPECT_GT(ui.yields, 0);
  EXPECT_LT(ui.yields, 100);  // a turn per chunk, not per byte
}

TEST(TextLines, ReadsLinesInEveryMode) {
  struct Case {
    std::string bytes;
    int32_t mode;
    Lines lines;
  };
  // In CR mode LF bytes are dropped, so a CR b LF c gives a, then bc. In CRLF mode a lone CR is
  // dropped, so a CR b LF gives ab. In kEolNone every line-end byte is dropped, leaving one line.
  const std::vector<Case> cases = {
      {"", kEolNone, {}},
      {"abc", kEolNone, {"abc"}},
      {"abc\r\n", kEolCRLF, {"abc"}},
      {"abc\r\n\r\n", kEolCRLF, {"abc", ""}},
      {"a\rb\nc", kEolCR, {"a", "bc"}},
      {"a\rb\n", kEolCRLF, {"ab"}},
      {"one\ntwo\n\nthree", kEolLF, {"one", "two", "", "three"}},
      {"one\ntwo\n", kEolLF, {"one", "two"}},
      {"one\r\ntwo\r\n", kEolCR, {"one", "two", ""}},  // the last LF is still unread
      {"one\rtwo\r", kEolCR, {"one", "two"}},
      {"a\r\nb\nc\rd", kEolNone, {"abcd"}},
      {"a\nb", 1, {"ab"}},  // no mode 1: read as none
      {"x\xe9\x80\x9f\ny", kEolLF, {"x\xe9\x80\x9f", "y"}},  // bytes untouched
      {"a\rb\r\nc\r\r\n", kEolCRLF, {"ab", "c"}},
      {"a\nb\r\nc", kEolCR, {"ab", "c"}},
  };
  // Each case must come out the same from the stream reader and from the in-memory splitter.
  for (const auto& c : cases) {
    EXPECT_EQ(readAll(c.bytes, c.mode), c.lines) << testing::PrintToString(c.bytes);
    EXPECT_EQ(splitAll(c.bytes, c.mode), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(TextLines, ReadAtTheEndGivesAnEmptyLineAndLongLinesCrossChunks) {
  auto in = BinaryReader::fromBytes("");
  EXPECT_EQ(gmReadLine(*in, kEolLF), "");
  EXPECT_TRUE(in->eof());

  // The lines are long enough that each one crosses the reader's chunk boundaries.
  const std::string longLine(10000, 'q');
  EXPECT_EQ(readAll(longLine + "\r\n" + longLine, kEolCRLF), (Lines{longLine, longLine}));
}

TEST(TextLines, FirstNonTextByteFindsAControlByteAtAnyPlace) {
  // Around and across the eight-byte steps, beside bytes that are allowed.
  for (const std::string& text : {std::string(21, 'a'), std::string("\t\r\n\x7f\x80\xff a b c \r\n d e f g h")}) {
    EXPECT_EQ(firstNonTextByte(text), std::string_view::npos) << testing::PrintToString(text);
    for (size_t at = 0; at < text.size(); ++at) {
      // Each control byte is placed at every position in turn, and the reported index must be
      // exactly that position.
      for (const char control : {'\0', '\x01', '\x1f', '\x0b'}) {
        std::string bytes = text;
        bytes[at] = control;
        EXPECT_EQ(firstNonTextByte(bytes), at) << testing::PrintToString(bytes);
      }
    }
  }
}

TEST(TextLines, ReadsAFileThroughTheDetectedMode) {
  TempDir dir;
  const auto path = dir.file("map.txt");
  writeFile(path, "Name\r\n12 34\r\n");
  const int32_t mode = gmDetermineEOL_Delimiter(path);
  auto in = BinaryReader::openFile(path);
  ASSERT_TRUE(in);
  Lines lines;
  while (!in->eof()) lines.push_back(gmReadLine(*in, mode));
  EXPECT_EQ(lines, (Lines{"Name", "12 34"}));
}

TEST(TextLines, WritesTheLineEndOfItsMode) {
  struct Case {
    int32_t mode;
    std::string end;
  };
  // Here 0 writes LF and 2 writes CR, while -1, 1 and 3 all write CR LF. The line's own bytes,
  // 0xFF included, pass through unchanged.
  for (const auto& c : std::vector<Case>{{-1, "\r\n"}, {1, "\r\n"}, {3, "\r\n"}, {0, "\n"}, {2, "\r"}}) {
    std::string out;
    gmWriteLine(out, c.mode, "ab\xff");
    EXPECT_EQ(out, "ab\xff" + c.end) << c.mode;
  }
  TempDir dir;
  BinaryWriter writer(dir.file("out.txt"));
  // Two calls give one CR LF each, so the empty line still leaves its own pair in the file.
  gmWriteLine(writer, kEolCRLF, "one");
  gmWriteLine(writer, kEolCRLF, "");
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(readFile(dir.file("out.txt")), "one\r\n\r\n");
}

TEST(TextLines, AddPathDelimiter) {
  EXPECT_EQ(gmAddPathDelimiter(""), "");
  EXPECT_EQ(gmAddPathDelimiter("/games/CC5/Maps"), "/games/CC5/Maps/");
  EXPECT_EQ(gmAddPathDelimiter("/games/CC5/Maps/"), "/games/CC5/Maps/");
}

TEST(TextLines, TableFieldSplitsAtBlanksTabsCommasAndSemicolons) {
  // Leading blanks and tabs are skipped and a run of blanks is one separator, so fields 1 to 3 are
  // 12, 34 and 56. Field 0, negative fields and fields past the end give an empty string.
  const std::string line = " \t12\t34  56";
  EXPECT_EQ(TableField(line, 1), "12");
  EXPECT_EQ(TableField(line, 2), "34");
  EXPECT_EQ(TableField(line, 3), "56");
  EXPECT_EQ(TableField(line, 4), "");
  EXPECT_EQ(TableField(line, 0), "");
  EXPECT_EQ(TableField(line, -3), "");

  struct Case {
    std::string line;
    Lines fields;  // fields 1..n
  };
  // Commas and semicolons separate like blanks, and blanks around a comma merge with it. Two
  // commas in a row, or a leading comma, leave an empty field, and a sign stays with its number.
  const std::vector<Case> cases = {
      {"1,2;3", {"1", "2", "3"}},
      {"1 , 2", {"1", "2"}},
      {"1,,3", {"1", "", "3"}},
      {",5", {"", "5"}},
      {"-7 +8", {"-7", "+8"}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.fields.size(); ++i)
      EXPECT_EQ(TableField(c.line, static_cast<int32_t>(i + 1)), c.fields[i]) << c.line << " field " << i + 1;
  }
}

TEST(TextLines, SplitFieldsKeepsEmptyParts) {
  using Parts = std::vector<std::string_view>;
  // Unlike TableField, this splits on one given character only. It keeps blanks inside parts and
  // gives an empty part for each doubled or trailing separator and for empty input.
  EXPECT_EQ(splitFields("special/BTD;any file", ';'), (Parts{"special/BTD", "any file"}));
  EXPECT_EQ(splitFields("a\t\tb\t", '\t'), (Parts{"a", "", "b", ""}));
  EXPECT_EQ(splitFields("", ','), (Parts{""}));
  EXPECT_EQ(splitFields("abc", ','), (Parts{"abc"}));
}
