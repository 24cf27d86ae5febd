/*
 * Checks how a CCImages pix archive is read from its bytes: the whole index into a list of names,
 * a single entry for a backdrop, and how those names fill the background menu. Each helper wraps
 * the bytes in a BinaryReader and hands the stream to the reader under test. Archives come from
 * pixArchive, whose layout, as the offsets here use it, is a 12-byte header followed by 48-byte
 * index entries and then the pixels.
 */
#include "gadgets/CCImagesIndex.h"

#include <gtest/gtest.h>

#include "gadgets/BackgroundMenu.h"
#include "gadgets/GadgetTestSupport.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// "CCImages.pix" is the name that every message in the result carries.
CCImagesIndexRead readIndex(const std::string& bytes) {
  auto stream = BinaryReader::fromBytes(bytes);
  return readCCImagesIndex(*stream, "CCImages.pix");
}

CCImagesEntryRead readEntry(const std::string& bytes, int32_t index) {
  auto stream = BinaryReader::fromBytes(bytes);
  return readCCImagesEntry(*stream, index);
}

}  // namespace

TEST(CCImagesIndex, NamesOfASoundArchive) {
  std::vector<PixImage> images = sortedPixImages(3);
  // The length of 5 keeps the zero byte inside the name, so the reader sees "AB", a zero byte,
  // then "CD".
  images[1].name = std::string("AB\0CD", 5);  // zero bytes dropped wherever they stand
  // 0xDF is one byte here and becomes the two UTF-8 bytes C3 9F in the expected names.
  images[2].name = "Stra\xDF" "e";            // Windows-1252 shown as UTF-8
  const CCImagesIndexRead read = readIndex(pixArchive(images));
  EXPECT_TRUE(read.adopted);
  EXPECT_TRUE(read.messages.empty());
  EXPECT_EQ(read.entryCount, 3);
  EXPECT_EQ(read.names, (std::vector<std::string>{images[0].name, "ABCD", "Stra\xC3\x9F" "e"}));
}

TEST(CCImagesIndex, RefusedAndDamagedIndexes) {
  const std::string good = pixArchive(sortedPixImages(2));
  const std::string header = "Loading (CCImages) CCImages.pix: file format may be wrong, header found: ";
  const std::string bounds = "Loading (CCImages) CCImages.pix: out of bounds: can handle only 500 entries max.";
  const std::string headerEnd = "Loading (CCImages) CCImages.pix: unexpected end of file in header.";
  struct Case {
    std::string bytes;
    bool adopted;
    std::vector<std::string> messages;
  };
  // Bytes 8 to 11 hold the entry count and bytes 0 to 3 the magic. A count of 0, 501 or -1 is out
  // of bounds, while 500 passes the header and only then runs short in the index.
  std::string c0 = good, c501 = good, cMinus = good, c500 = good, magic = good;
  c0.replace(8, 4, le32(0));
  c501.replace(8, 4, le32(501));
  cMinus.replace(8, 4, le32(-1));
  c500.replace(8, 4, le32(500));
  magic.replace(0, 4, "SCIP");
  // A wrong magic alone is reported but still adopted. Twelve zero bytes give both the header
  // message, with the bytes in hex, and the bounds message.
  const Case cases[] = {
      {"", false, {"Loading (CCImages) CCImages.pix: empty file."}},
      {"PI", false, {header + "PI", headerEnd}},
      {"PICS" + le32(1), false, {headerEnd}},
      {"PICS" + le32(1) + "\2\0", false, {headerEnd}},
      {c0, false, {bounds}},
      {c501, false, {bounds}},
      {cMinus, false, {bounds}},
      {c500, false, {"Loading (CCImages) CCImages.pix: unexpected end of file in index: 500 entries expected, but 2 "
                     "found."}},
      {good.substr(0, 12 + 48 + 47), false, {"Loading (CCImages) CCImages.pix: unexpected end of file in index: 2 "
                                             "entries expected, but 1 found."}},
      {magic, true, {header + "SCIP"}},
      {std::string(12, '\0'), false, {header + "00h 00h 00h 00h", bounds}},
  };
  // The byte count is printed with each failure to tell which case it was.
  for (const Case& c : cases) {
    const CCImagesIndexRead read = readIndex(c.bytes);
    EXPECT_EQ(read.adopted, c.adopted) << c.bytes.size();
    EXPECT_EQ(read.messages, c.messages) << c.bytes.size();
    if (!c.adopted) {
      EXPECT_TRUE(read.names.empty()) << c.bytes.size();
    }
  }
}

TEST(CCImagesIndex, BackdropEntries) {
  using E = CCImagesEntryRead::Error;
  std::vector<PixImage> images = sortedPixImages(2);
  const std::string good = pixArchive(images);
  const CCImagesEntryRead e1 = readEntry(good, 1);
  EXPECT_EQ(e1.error, E::None);
  EXPECT_EQ(e1.name, images[1].name);
  EXPECT_EQ(e1.width, images[1].width);
  EXPECT_EQ(e1.height, images[1].height);
  // Entry 1's pixels begin after the 12-byte header, the two 48-byte entries and entry 0's pixels
  // at 2 bytes each.
  EXPECT_EQ(e1.dataOffset, uint64_t(12 + 48 * 2 + images[0].width * images[0].height * 2));

  // Overwrites one int32 at byte 32 + 4*field of an entry. The cases treat fields 0 and 1 as the
  // size and field 3 as the pixel offset.
  auto withField = [&](int32_t entry, int32_t field, int32_t value, std::string b = "") {
    if (b.empty()) b = good;
    b.replace(size_t(12 + 48 * entry + 32 + 4 * field), 4, le32(value));
    return b;
  };
  // Entry 40 would start at byte 12 + 48*40, past the end of this two-entry file.
  EXPECT_EQ(readEntry(good, 40).error, E::EntryOutsideFile);
  EXPECT_EQ(readEntry(good, 40).name, "");
  EXPECT_EQ(readEntry("", 0).error, E::EmptyFile);
  EXPECT_EQ(readEntry(withField(0, 0, 0), 0).error, E::NoSize);
  EXPECT_EQ(readEntry(withField(0, 1, -5), 0).error, E::NoSize);
  EXPECT_EQ(readEntry(withField(0, 3, int32_t(good.size())), 0).error, E::PixelsOutsideFile);
  EXPECT_EQ(readEntry(withField(0, 3, -1), 0).error, E::PixelsOutsideFile);
  // A size of 2^20 by 2^20 is refused before any pixels are read.
  EXPECT_EQ(readEntry(withField(0, 1, 1 << 20, withField(0, 0, 1 << 20)), 0).error, E::PictureTooLarge);
  EXPECT_EQ(readEntry(withField(0, 0, 200), 0).error, E::TooFewPixels);
  // Even when too few pixels follow, the entry still reports its name.
  EXPECT_EQ(readEntry(withField(0, 0, 200), 0).name, images[0].name);
}

TEST(BackgroundMenu, ArchivesNameTheItemsAndItemZeroIsChecked) {
  BackgroundMenu menu;
  ASSERT_EQ(menu.count(), 1);
  EXPECT_EQ(menu.items()[0], (BackgroundMenuItem{"<none selected>", true, true}));
  menu.takeNames({"A", "B", "C", "D", "E"});
  menu.check(4);
  EXPECT_EQ(menu.checkedIndex(), 4);
  // Three entries after five: items 4 and 5 stay, hidden; item 0 checked.
  menu.takeNames({"X", "Y", "Z"});
  ASSERT_EQ(menu.count(), 6);
  EXPECT_EQ(menu.items()[3], (BackgroundMenuItem{"Z", true, false}));
  EXPECT_EQ(menu.items()[4], (BackgroundMenuItem{"D", false, false}));
  EXPECT_EQ(menu.items()[5].visible, false);
  EXPECT_EQ(menu.checkedIndex(), 0);
  // An index past the last item leaves the check where it was.
  menu.check(99);
  EXPECT_EQ(menu.checkedIndex(), 0);
}
