#include "btd/MapIndexReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "btd/BTDTestBytes.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

// Alone these four lead bytes are unusable; with one more byte they are read as binary form, and
// that byte is the index.
const std::string kStamp("\x36\x07\x31\x01", 4);

// Builds the result expected for a readable index n.
MapIndexRead index(int32_t n) { return {MapIndexState::Index, n}; }

TEST(MapIndexReader, FromTheFirstBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    MapIndexRead expected;
  };
  const Case cases[] = {
      {"binary CC4, index byte 7", test::rawBinaryBTD(10, 7, {}, "M", "", ""), index(7)},
      {"binary CC5, index byte 255", test::rawBinaryBTD(16, 255, {}, "M", "", ""), index(255)},
      {"the stamp and the index byte only", kStamp + "\x09", index(9)},
      {"the stamp alone: no index byte", kStamp, {MapIndexState::Unusable, 0}},
      {"text form, CR LF", test::crlfLines({"19990326", "\t\t12\tx", "0"}), index(12)},
      {"text form, LF, number first", "19990326\n5\n", index(5)},
      {"text form, CR", "19990326\r33\r", index(33)},
      {"text form of four TABs", "\t\t\t\t\r\n44\r\n", index(44)},
      {"text form without a line 2", "19990326\r\n", index(0)},
      {"text form without any line end", "19990326", index(0)},
      {"text form whose line 2 holds no number", "19990326\r\nabc\r\n", index(0)},
      {"text form, a fraction is cut", "19990326\r\n7.9\r\n", index(7)},
      {"text form, a huge number saturates", "19990326\r\n99999999999\r\n", index(2147483647)},
      {"an empty file", "", {MapIndexState::UnknownForm, 0}},
      {"no BTD at all", "MAPI....", {MapIndexState::UnknownForm, 0}},
  };
  for (const Case& c : cases) {
    // The second argument is the whole file size, which may exceed the bytes given.
    EXPECT_EQ(mapIndexOfBTDHead(c.bytes, c.bytes.size()), c.expected) << c.what;
  }
}

TEST(MapIndexReader, FromFiles) {
  test::TempDir dir;
  test::writeFile(dir.file("a.btd"), test::rawBinaryBTD(10, 42, {}, "A", "", ""));
  test::writeFile(dir.file("short.btd"), kStamp);
  std::filesystem::create_directory(dir.file("folder.btd"));
  // A plain binary BTD gives index 42, the bare stamp is Unusable, and both a missing path and a
  // folder are Missing.
  EXPECT_EQ(readMapIndex(dir.file("a.btd")), index(42));
  EXPECT_EQ(readMapIndex(dir.file("short.btd")).state, MapIndexState::Unusable);
  EXPECT_EQ(readMapIndex(dir.file("missing.btd")).state, MapIndexState::Missing);
  EXPECT_EQ(readMapIndex(dir.file("folder.btd")).state, MapIndexState::Missing);
}

TEST(MapIndexReader, ATextFormWithALongFirstLineIsReadFromItsHeadOnly) {
  // Line 2 beyond the bytes looked at reads as no line 2; nothing past them
  // is read and nothing fails.
  std::string bytes = "1999" + std::string(kMapIndexHeadLimit, 'x') + "\r\n12\r\n";
  EXPECT_EQ(mapIndexOfBTDHead(std::string_view(bytes).substr(0, kMapIndexHeadLimit), bytes.size()), index(0));
}

}  // namespace
