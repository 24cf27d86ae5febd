/*
 * Checks the fixed-layout binary BTD form: reading a byte image with 10 or 16 record slots,
 * reading cut-short data field by field, and encoding an image back into a full-size file. The
 * offsets asserted below follow from a 5-byte head whose last byte is the map index, then 32-byte
 * records, a 9-byte map name and two 4096-byte briefings. With that layout CC4 data ends at 5 +
 * 320 + 9 + 8192 = 8526 and CC5 data at 8718. The last test writes a file to a temporary folder
 * and reads it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "btd/BTDBinaryForm.h"
#include "btd/BTDFormat.h"
#include "btd/BTDTestBytes.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Wraps the bytes in an in-memory reader, so any byte string, including a prefix of a file, can be
// fed to readBTDBinary with a chosen slot type.
BTDBinaryImage readBytes(const std::string& bytes, int32_t type) {
  auto in = BinaryReader::fromBytes(bytes);
  return readBTDBinary(*in, type);
}

}  // namespace

TEST(BTDBinaryForm, ReadsEveryFieldOfACC4File) {
  // Only two records are given; their exit bytes 0xFE and 0xD9 read back as the signed values -2
  // and -39, and the 0xE9 name byte is kept as it is.
  const auto bytes = rawBinaryBTD(10, 42,
                                  {{1, 2, 50, "Bridge", 0xFE}, {255, 7, 200, std::string("Caf\xE9", 4), 0xD9}},
                                  "Hill", "Allies go", "Axis stay");
  const auto image = readBytes(bytes, 4);
  EXPECT_TRUE(image.hasData);
  EXPECT_TRUE(image.hasIndex);
  EXPECT_EQ(image.mapIndex, 42);
  ASSERT_EQ(image.records.size(), 10u);
  EXPECT_EQ(image.records[0], (BTDBinaryRecord{1, 2, 50, "Bridge", -2}));
  EXPECT_EQ(image.records[1], (BTDBinaryRecord{255, 7, 200, std::string("Caf\xE9", 4), -39}));
  // A slot the file leaves zero reads as a default record.
  EXPECT_EQ(image.records[9], BTDBinaryRecord{});
  EXPECT_EQ(image.mapName, "Hill");
  EXPECT_EQ(image.briefingAllied, "Allies go");
  EXPECT_EQ(image.briefingAxis, "Axis stay");
}

TEST(BTDBinaryForm, ReadsTheCC5SlotsAndOffsets) {
  std::vector<RawVL> vls(16);
  for (int i = 0; i < 16; ++i) vls[i] = {uint8_t(i), uint8_t(i + 1), 100, "VL" + std::to_string(i), uint8_t(i)};
  const auto bytes = rawBinaryBTD(16, 9, vls, "Town", "A", "B");
  // 5 head bytes plus 16 records of 32 bytes put the CC5 map name at 517.
  ASSERT_EQ(bytes.substr(517, 4), std::string("Town"));  // map name offset of CC5
  const auto image = readBytes(bytes, 5);
  ASSERT_EQ(image.records.size(), 16u);
  EXPECT_EQ(image.records[15], (BTDBinaryRecord{15, 16, 100, "VL15", 15}));
  EXPECT_EQ(image.mapName, "Town");
  EXPECT_EQ(image.briefingAxis, "B");
  // The same bytes read with 10 slots take part of the records as map name.
  EXPECT_EQ(readBytes(bytes, 4).records.size(), 10u);
}

TEST(BTDBinaryForm, FieldsWithoutNulAreReadWhole) {
  const std::string name21(21, 'N');
  const std::string map9(9, 'M');
  const std::string brief(4096, 'b');
  // Each field is filled to its full width with no terminating NUL: 21 name bytes, 9 map name
  // bytes and 4096 bytes for each briefing.
  const auto image = readBytes(rawBinaryBTD(10, 0, {{0, 0, 50, name21, 0xFF}}, map9, brief, brief), 4);
  EXPECT_EQ(image.records[0].name, name21);
  EXPECT_EQ(image.mapName, map9);
  EXPECT_EQ(image.briefingAllied, brief);
  EXPECT_EQ(image.briefingAxis, brief);
}

TEST(BTDBinaryForm, EveryPrefixOfACC5FileReadsWithinItsData) {
  std::vector<RawVL> vls(16, RawVL{3, 4, 50, std::string(21, 'x'), 0xCC});
  const auto full = rawBinaryBTD(16, 7, vls, std::string(9, 'm'), std::string(4096, 'a'), std::string(4096, 'z'));
  // Every length from empty to the whole file is read. A record counts once any of its bytes is
  // present, so the count is n - 5 rounded up to whole 32-byte slots, at most 16; for example n =
  // 38 leaves 33 record bytes and gives 2 records.
  for (size_t n = 0; n <= full.size(); ++n) {
    const auto image = readBytes(full.substr(0, n), 5);
    ASSERT_EQ(image.hasData, n > 0) << n;
    ASSERT_EQ(image.hasIndex, n > 4) << n;
    const size_t records = n <= 5 ? 0 : std::min<size_t>(16, (n - 5 + 31) / 32);
    ASSERT_EQ(image.records.size(), records) << n;
    if (n > 5 && n < 517) {
      // The record the end cuts short keeps what it has; its missing bytes read as zero.
      const size_t have = (n - 5) % 32 == 0 ? 32 : (n - 5) % 32;
      const auto& last = image.records.back();
      // Name bytes start at record offset 8 and the exit byte sits at offset 29, so have = 13
      // gives a 5-byte name and exit 0, while the 0xCC exit byte reads as -52 once it is present.
      EXPECT_EQ(last.name.size(), have <= 8 ? 0 : std::min<size_t>(21, have - 8)) << n;
      EXPECT_EQ(last.exitToMap, have >= 30 ? -52 : 0) << n;
    }
    // After the 512 record bytes come the map name at 517, the Allied briefing at 526 and the Axis
    // briefing at 4622; each grows with n until it reaches its width.
    const size_t mapBytes = n <= 517 ? 0 : std::min<size_t>(9, n - 517);
    ASSERT_EQ(image.mapName.size(), mapBytes) << n;
    const size_t allied = n <= 526 ? 0 : std::min<size_t>(4096, n - 526);
    ASSERT_EQ(image.briefingAllied.size(), allied) << n;
    const size_t axis = n <= 4622 ? 0 : std::min<size_t>(4096, n - 4622);
    ASSERT_EQ(image.briefingAxis.size(), axis) << n;
  }
}

TEST(BTDBinaryForm, EncodesEachFieldAtItsOffset) {
  BTDBinaryImage image;
  image.mapIndex = 12;
  image.records = {{3, 4, 50, "Bridge", -1}, {255, 0, 200, std::string(25, 'L'), -39}, {1, 1, 100, "E", -4}};
  image.mapName = "TenLetters";
  image.briefingAllied = "";
  image.briefingAxis = std::string(5000, 'x');
  // With 10 slots the map name lands at 5 + 320 = 325, the Allied briefing at 334 and the Axis
  // briefing at 4430.
  const auto bytes = encodeBTDBinary(image, 4);
  ASSERT_EQ(bytes.size(), kBTDSizeCC4);
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x36\x07\x31\x01\x0C", 5));
  // Record layout: X and Y bytes, the value at record offset 4, the 21-byte name from offset 8 and
  // the exit byte at offset 29.
  EXPECT_EQ(bytes.substr(5, 32), std::string("\x03\x04\0\0\x32\0\0\0", 8) + rawField("Bridge", 21) +
                                     std::string("\xFF\0\0", 3));
  // A name longer than its field keeps 20 characters and a NUL, and -39 is written as the byte
  // 0xD9.
  EXPECT_EQ(bytes.substr(37, 32), std::string("\xFF\x00\0\0\xC8\0\0\0", 8) + std::string(20, 'L') +
                                      std::string("\0\xD9\0\0", 4));
  // The third record starts at 5 + 2 * 32 = 69, and its exit -4 is written as 0xFC.
  EXPECT_EQ(static_cast<unsigned char>(bytes[69 + 29]), 0xFCu);
  // The seven slots after the three records are all zero bytes.
  EXPECT_EQ(bytes.substr(101, 7 * 32), std::string(7 * 32, '\0'));
  // The 10-character map name is cut to 8 characters plus a NUL in its 9 bytes.
  EXPECT_EQ(bytes.substr(325, 9), std::string("TenLette\0", 9));
  // An empty briefing is written as three blanks in its field.
  EXPECT_EQ(bytes.substr(334, 4096), rawField("   ", 4096));
  // A 5000-character briefing keeps 4095 characters and ends in a NUL.
  EXPECT_EQ(bytes.substr(4430, 4096), std::string(4095, 'x') + std::string(1, '\0'));
}

TEST(BTDBinaryForm, EncodesCC5AndUnknownWithSixteenSlotsAndDropsExtraRecords) {
  BTDBinaryImage image;
  image.records.resize(12, BTDBinaryRecord{1, 1, 50, "V", -1});
  EXPECT_EQ(encodeBTDBinary(image, 5).size(), kBTDSizeCC5);
  // Type -1 is encoded with the CC5 size, the same as type 5.
  EXPECT_EQ(encodeBTDBinary(image, -1).size(), kBTDSizeCC5);
  const auto cc4 = encodeBTDBinary(image, 4);
  ASSERT_EQ(cc4.size(), kBTDSizeCC4);
  // For CC4 the 12 records are cut to the first 10 slots.
  EXPECT_EQ(readBytes(cc4, 4).records.size(), 10u);
  // Numbers outside a byte keep their low eight bits.
  image.mapIndex = 300;
  image.records[0].value = -1;
  const auto bytes = encodeBTDBinary(image, 5);
  // Byte 4 is the map index; byte 9 is the first record's value, at 5 + 4.
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 300 & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[9]), 0xFFu);
}

TEST(BTDBinaryForm, WrittenFileReadsBackAndAFolderIsRefused) {
  TempDir dir;
  BTDBinaryImage image;
  image.mapIndex = 5;
  image.records = {{2, 3, 100, "Church", 7}};
  image.mapName = "Map";
  image.briefingAllied = "A";
  image.briefingAxis = "B";
  ASSERT_TRUE(writeBTDBinaryFile(dir.file("m.BTD"), image, 5));
  // DetermineBTDType recognises the written file as type 5.
  EXPECT_EQ(DetermineBTDType(dir.file("m.BTD")), 5);
  const auto back = readBTDBinaryFile(dir.file("m.BTD"), 5);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->mapIndex, 5);
  EXPECT_EQ(back->records[0], image.records[0]);
  EXPECT_EQ(back->briefingAxis, "B");

  std::filesystem::create_directory(dir.file("f.BTD"));
  std::string error;
  // A folder at the target path makes the write fail with a message and leaves nothing inside the
  // folder.
  EXPECT_FALSE(writeBTDBinaryFile(dir.file("f.BTD"), image, 5, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("f.BTD")));
  // Reading a missing file gives an empty result.
  EXPECT_FALSE(readBTDBinaryFile(dir.file("missing.BTD"), 5));
}
