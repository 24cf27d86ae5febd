/*
 * Checks that DetermineBTDType tells the binary BTD forms (4 and 5) and the text form (6) from a
 * file's first bytes and length, and answers -1 for anything else. That includes a missing path
 * and a folder. Each case is written to one temporary file and judged in turn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "btd/BTDFormat.h"
#include "btd/BTDTestBytes.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(DetermineBTDType, AnswersAsTheFormTableSays) {
  const std::string stamp("\x36\x07\x31\x01", 4);
  struct Case {
    const char* what;
    std::string bytes;
    int32_t type;
  };
  // A stamp with other bytes behind it is judged by length: 4 + 8713 = 8717 bytes answers 4, and
  // 9000 answers 5. The bare stamp still answers 4. The text form needs CR LF after an empty first
  // line, so a lone LF or CR gives -1.
  const Case cases[] = {
      {"complete CC4", rawBinaryBTD(10, 3, {}, "", "", ""), 4},
      {"complete CC5", rawBinaryBTD(16, 3, {}, "", "", ""), 5},
      {"stamp, 8717 bytes", stamp + std::string(8713, '\0'), 4},
      {"stamp, 9000 bytes", stamp + std::string(8996, '\0'), 5},
      {"stamp only", stamp, 4},
      {"stamp cut to three bytes", stamp.substr(0, 3), -1},
      {"text stamp and CR LF", "19990326\r\n0\r\n", 6},
      {"any 1999 start", "1999", 6},
      {"only 199", "199", -1},
      {"empty first line, CR LF", "\r\n7\r\n", 6},
      {"CR LF only", "\r\n", 6},
      {"empty first line, LF", "\n7\n", -1},
      {"CR then another byte", "\r7\r\n", -1},
      {"four TABs", "\t\t\t\t19990326\r\n", 6},
      {"three TABs and a digit", "\t\t\t1", -1},
      {"other stamp", "20010101\r\n0\r\n", -1},
      {"blank first", " 19990326\r\n", -1},
      {"empty", "", -1},
  };
  TempDir dir;
  for (const auto& c : cases) {
    writeFile(dir.file("t.BTD"), c.bytes);
    EXPECT_EQ(DetermineBTDType(dir.file("t.BTD")), c.type) << c.what;
  }
  // A path with nothing there answers -1, and so does a folder, just as unplaceable bytes do.
  EXPECT_EQ(DetermineBTDType(dir.file("missing.BTD")), -1);
  std::filesystem::create_directory(dir.file("folder.BTD"));
  EXPECT_EQ(DetermineBTDType(dir.file("folder.BTD")), -1);
}

TEST(DetermineBTDType, BinaryLengthsMatchTheLayout) {
  // With no VLs and empty texts the builder still fills every slot and field, so these are the
  // sizes of the complete layouts.
  EXPECT_EQ(rawBinaryBTD(10, 0, {}, "", "", "").size(), kBTDSizeCC4);
  EXPECT_EQ(rawBinaryBTD(16, 0, {}, "", "", "").size(), kBTDSizeCC5);
  EXPECT_EQ(btdSlotsOfType(4), 10);
  EXPECT_EQ(btdSlotsOfType(5), 16);
  // A type of -1 takes the 16-slot layout, as type 5 does.
  EXPECT_EQ(btdSlotsOfType(-1), 16);
}
