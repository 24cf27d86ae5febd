// Damaged and hostile archives: every run ends with a message or with files
// under sanitised names inside the chosen folder, never with a crash, a hang,
// a huge allocation or a file elsewhere.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "archivetools/ArchiveTestData.h"
#include "archivetools/ArchiveTools.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

struct Outcome {
  std::vector<std::string> messages;
  std::map<std::string, std::string> files;  // the chosen folder's tree
};

// Runs an extraction of bytes into a folder nested two levels deep, so that a
// name climbing out of it would show up in the levels above.
Outcome extract(const std::string& bytes, bool gdg) {
  TempDir dir;
  const std::string deep = dir.file("a/b");
  std::filesystem::create_directories(deep + "/out");
  writeFile(deep + "/archive", bytes);
  ScopedScriptedUi ui;
  ui.pathAnswers = {deep + "/archive", deep + "/out"};
  if (gdg) {
    GDGExtract("GDG", true);
  } else {
    CC4ImagesToTGA(false, "pix");
  }
  Outcome o{ui.messages, folderTree(deep + "/out")};
  EXPECT_EQ(folderTree(dir.path()).size(), 4u + o.files.size()) << "something was written outside the chosen folder";
  return o;
}

std::string withInt(std::string bytes, size_t at, int32_t value) { return bytes.replace(at, 4, le32(value)); }

const std::string kPixHeaderEof = "Error (CC4ImagesToTGA): unexpected end of file in header.";
const std::string kPixCount = "Error (CC4ImagesToTGA): out of bounds: can handle only 1500 entries max.";
const std::string kGdgHeaderEof = "Error (GDGExtract): unexpected EOF in file header.";
const std::string kGdgCount = "Error (GDGExtract): out of bounds: can handle only 1500 entries max.";

std::string pixDamaged(int entry, const std::string& name, const std::string& what) {
  return "Error (CC4ImagesToTGA): entry " + std::to_string(entry) + " (" + name + ") is damaged: " + what +
         " do not fit in the file. Stopped.";
}

}  // namespace

TEST(DamagedArchive, CCImagesTruncatedAtEveryByte) {
  // Entries A and B of 2 x 2 pixels: index 12-107, pixels 108-115 and 116-123.
  const std::string whole = pixArchive({{"A", 2, 2, pixelBytes(4, 1)}, {"B", 2, 2, pixelBytes(4, 2)}});
  ASSERT_EQ(whole.size(), 124u);
  for (size_t length = 0; length < whole.size(); ++length) {
    const Outcome o = extract(whole.substr(0, length), false);
    std::vector<std::string> expected;
    if (length == 0) {
      expected = {"Error (CC4ImagesToTGA): empty file: archive"};
    } else if (length < 4) {
      expected = {"Warning (CC4ImagesToTGA): file format may be wrong, header found: " + whole.substr(0, length),
                  kPixHeaderEof};
    } else if (length < 108) {
      expected = {kPixHeaderEof};
    } else if (length < 116) {
      expected = {pixDamaged(0, "A", "2 x 2 pixels at offset 108")};
    } else {
      expected = {pixDamaged(1, "B", "2 x 2 pixels at offset 116")};
    }
    EXPECT_EQ(o.messages, expected) << length;
    EXPECT_TRUE(o.files.empty()) << length;
  }
}

TEST(DamagedArchive, CCImagesFieldsOutOfBounds) {
  const std::string good = pixArchive({{"A", 2, 2, pixelBytes(4, 1)}, {"B", 2, 2, pixelBytes(4, 2)}});
  const size_t b = 12 + 48;  // entry B
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> messages;
  } cases[] = {
      {"count 0", withInt(good, 8, 0), {kPixCount}},
      {"count 100000", withInt(good, 8, 100000), {kPixCount}},
      {"count -1", withInt(good, 8, -1), {kPixCount}},
      {"count 1500 in a short file", withInt(good, 8, 1500), {kPixHeaderEof}},
      {"offset past the end", withInt(good, b + 44, 10000), {pixDamaged(1, "B", "2 x 2 pixels at offset 10000")}},
      {"negative offset", withInt(good, b + 44, -4), {pixDamaged(1, "B", "2 x 2 pixels at offset -4")}},
      {"negative width", withInt(good, b + 32, -1), {pixDamaged(1, "B", "-1 x 2 pixels at offset 116")}},
      {"w x h x 2 beyond 32 bits", withInt(withInt(good, b + 32, 46341), b + 36, 46341),
       {pixDamaged(1, "B", "46341 x 46341 pixels at offset 116")}},
      {"width beyond a TGA header", withInt(withInt(good, b + 32, 0x10000), b + 36, 0x10000),
       {pixDamaged(1, "B", "65536 x 65536 pixels at offset 116")}},
  };
  for (const auto& c : cases) {
    const Outcome o = extract(c.bytes, false);
    EXPECT_EQ(o.messages, c.messages) << c.what;
    EXPECT_TRUE(o.files.empty()) << c.what;
  }
}

TEST(DamagedArchive, CCImagesHostileNamesStayInTheChosenFolder) {
  const std::string pixels = pixelBytes(1, 1);
  const Outcome o = extract(pixArchive({{"", 1, 1, pixels},
                                        {"../../escape", 1, 1, pixels},
                                        {"/etc/x", 1, 1, pixels},
                                        {"..", 1, 1, pixels},
                                        {"a\nb", 1, 1, pixels}}),
                            false);
  EXPECT_TRUE(o.messages.empty());
  const std::string tga = toolTga(1, 1, pixels);
  // Out of order and nameless: every file carries its index.
  const std::map<std::string, std::string> expected{
      {"#0000 .tga", tga},           {"#0001 ..%2F..%2Fescape.tga", tga}, {"#0002 %2Fetc%2Fx.tga", tga},
      {"#0003 ...tga", tga},         {"#0004 a%0Ab.tga", tga},
  };
  EXPECT_EQ(o.files, expected);
}

TEST(DamagedArchive, ScrnGadgTruncatedAtEveryByte) {
  // A: table 100-115, pixels 116-123; B: table 124-139, pixels 140-141.
  const std::string whole = gdgArchive({{"A", 9, {{2, 2, pixelBytes(4, 1)}}}, {"B", 9, {{1, 1, pixelBytes(1, 2)}}}});
  ASSERT_EQ(whole.size(), 142u);
  for (size_t length = 0; length < whole.size(); ++length) {
    const Outcome o = extract(whole.substr(0, length), true);
    std::string expected;
    if (length == 0) {
      expected = "Error (GDGExtract): empty file archive";
    } else if (length < 100) {
      expected = kGdgHeaderEof;
    } else if (length < 116) {
      expected = "Error (GDGExtract): entry 0 (A) is damaged: its table of 1 images lies outside the file. Stopped.";
    } else if (length < 124) {
      expected = "Error (GDGExtract): entry 0 (A) is damaged: image 0 of 2 x 2 pixels at offset 116 does not fit in "
                 "the file. Stopped.";
    } else if (length < 140) {
      expected = "Error (GDGExtract): entry 1 (B) is damaged: its table of 1 images lies outside the file. Stopped.";
    } else {
      expected = "Error (GDGExtract): entry 1 (B) is damaged: image 0 of 1 x 1 pixels at offset 140 does not fit in "
                 "the file. Stopped.";
    }
    ASSERT_FALSE(o.messages.empty()) << length;
    EXPECT_EQ(o.messages.back(), expected) << length;
    EXPECT_EQ(o.messages.size(), length > 0 && length < 4 ? 2u : 1u) << length;
    EXPECT_TRUE(o.files.empty()) << length;
  }
}

TEST(DamagedArchive, ScrnGadgFieldsOutOfBounds) {
  const std::string good = gdgArchive({{"A", 9, {{2, 2, pixelBytes(4, 1)}}}, {"B", 9, {{1, 1, pixelBytes(1, 2)}}}});
  const size_t a = 12, b = 12 + 44, bRecord = 124;
  // Two entries sharing one table of ten records: each table lies in the
  // file, together they need more than the file holds.
  std::string shared = "GADG" + le32(1) + le32(2);
  shared += std::string("X") + std::string(31, '\0') + le32(0) + le32(10) + le32(100);
  shared += std::string("Y") + std::string(31, '\0') + le32(0) + le32(10) + le32(100);
  for (int i = 0; i < 10; ++i) shared += le32(0) + le32(0) + le32(0) + le32(0);
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"count 0", withInt(good, 8, 0), kGdgCount},
      {"count 100000", withInt(good, 8, 100000), kGdgCount},
      {"count 1500 in a short file", withInt(good, 8, 1500), kGdgHeaderEof},
      {"image count 100000", withInt(good, a + 36, 100000),
       "Error (GDGExtract): entry 0 (A) is damaged: its table of 100000 images lies outside the file. Stopped."},
      {"image count 2^31-1", withInt(good, a + 36, INT32_MAX),
       "Error (GDGExtract): entry 0 (A) is damaged: its table of 2147483647 images lies outside the file. Stopped."},
      {"table offset past the end", withInt(good, b + 40, 5000),
       "Error (GDGExtract): entry 1 (B) is damaged: its table of 1 images lies outside the file. Stopped."},
      {"pixel offset past the end", withInt(good, bRecord + 12, 5000),
       "Error (GDGExtract): entry 1 (B) is damaged: image 0 of 1 x 1 pixels at offset 5000 does not fit in the "
       "file. Stopped."},
      {"negative pixel offset", withInt(good, bRecord + 12, -2),
       "Error (GDGExtract): entry 1 (B) is damaged: image 0 of 1 x 1 pixels at offset -2 does not fit in the file. "
       "Stopped."},
      {"w x h x 2 beyond 32 bits", withInt(withInt(good, bRecord, 65535), bRecord + 4, 65535),
       "Error (GDGExtract): entry 1 (B) is damaged: image 0 of 65535 x 65535 pixels at offset 140 does not fit in "
       "the file. Stopped."},
      {"negative height", withInt(good, bRecord + 4, -3),
       "Error (GDGExtract): entry 1 (B) is damaged: image 0 of 1 x -3 pixels at offset 140 does not fit in the "
       "file. Stopped."},
      {"tables sharing bytes beyond the file's length", shared,
       "Error (GDGExtract): the image tables of the entries need more bytes than the file holds: the archive is "
       "damaged. Stopped."},
  };
  for (const auto& c : cases) {
    const Outcome o = extract(c.bytes, true);
    EXPECT_EQ(o.messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_TRUE(o.files.empty()) << c.what;
  }
}

TEST(DamagedArchive, ScrnGadgTableOffsetBelowOneGivesAnEmptyFolder) {
  const std::string good = gdgArchive({{"A", 9, {{2, 2, pixelBytes(4, 1)}}}});
  for (int32_t offset : {0, -100}) {
    const Outcome o = extract(withInt(good, 12 + 40, offset), true);
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.files, (std::map<std::string, std::string>{{"0000 A", "<folder>"}, {"0000 A/TypeCode-9", ""}}));
  }
}

TEST(DamagedArchive, ScrnGadgHostileNamesStayInTheChosenFolder) {
  const GdgImage one{1, 1, pixelBytes(1, 1)};
  const Outcome o = extract(gdgArchive({{"../../escape", 9, {one}}, {"/etc", 9, {one}}, {"..", 9, {one}}, {"a b/c", 9, {one}}}),
                            true);
  EXPECT_TRUE(o.messages.empty());
  const std::string tga = toolTga(1, 1, one.pixels);
  const std::map<std::string, std::string> expected{
      {"0000 ..%2F..%2Fescape", "<folder>"}, {"0000 ..%2F..%2Fescape/Img000-9.tga", tga},
      {"0001 %2Fetc", "<folder>"},           {"0001 %2Fetc/Img000-9.tga", tga},
      {"0002 ..", "<folder>"},               {"0002 ../Img000-9.tga", tga},
      {"0003 a%20b%2Fc", "<folder>"},        {"0003 a%20b%2Fc/Img000-9.tga", tga},
  };
  EXPECT_EQ(o.files, expected);
}

TEST(DamagedArchive, ScrnGadgWithoutIndexDotNamesAreEscaped) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("a/out"));
  writeFile(dir.file("a/archive"), gdgArchive({{"..", 9, {{1, 1, le16(1)}}}, {".", 9, {{1, 1, le16(2)}}}}));
  ScopedScriptedUi ui;
  ui.pathAnswers = {dir.file("a/archive"), dir.file("a/out")};
  GDGExtract("GDG", false);
  EXPECT_EQ(folderTree(dir.file("a/out")),
            (std::map<std::string, std::string>{{"%2E%2E", "<folder>"},
                                                {"%2E%2E/Img000-9.tga", toolTga(1, 1, le16(1))},
                                                {"%2E", "<folder>"},
                                                {"%2E/Img000-9.tga", toolTga(1, 1, le16(2))}}));
}
