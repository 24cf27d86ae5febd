/*
 * Tests loadScrnGadg by building ScrnGadg archives in memory with gdgArchive, loading them into a
 * StratMapDocument and a ScrnGadgArchive, and checking the results. The checks cover the offset
 * text written to each list's gadget-offset column, the images attached as cell tags of that
 * column, and the report's messages, counts and checks. The helpers predict where the builder
 * places each image table, so the expected offset text can be computed rather than written out. A
 * refused archive must leave both the archive and the document exactly as an earlier good load
 * left them. A damaged entry only costs its rows their image.
 */
#include "gadgets/ScrnGadgLoad.h"

#include <gtest/gtest.h>

#include "archivetools/ArchiveNames.h"
#include "gadgets/GadgetOffsetText.h"
#include "gadgets/GadgetTestSupport.h"
#include "gadgets/ScrnGadgArchive.h"

using namespace torvek;
using namespace torvek::test;

namespace {

const std::string kPath = "/games/cc/ScrnGadg.gdg";

// Where the archive builder of the tests puts each entry's image table.
std::vector<int32_t> tableOffsets(const std::vector<GdgEntry>& entries) {
  std::vector<int32_t> out;
  // The header takes 12 bytes and each index entry 44, so the first table follows the whole index;
  // with the five small entries it starts at 12 + 44 * 5 = 232.
  int32_t t = 12 + 44 * int32_t(entries.size());
  for (const auto& e : entries) {
    out.push_back(t);
    // Each image has a 16-byte table record, and its pixels follow the entry's records at 2 bytes
    // per pixel, so the next entry's table starts after both.
    t += 16 * int32_t(e.images.size());
    for (const auto& im : e.images) t += im.width * im.height * 2;
  }
  return out;
}

// Wraps the bytes in a reader and loads with default settings; the path only names the source,
// defaulting to kPath.
ScrnGadgLoadReport load(StratMapDocument& doc, ScrnGadgArchive& archive, const std::string& bytes,
                        const std::string& path = kPath) {
  auto stream = BinaryReader::fromBytes(bytes);
  return loadScrnGadg(doc, archive, *stream, path, defaultSettings());
}

const GadgetImage* imageAt(const StratMapDocument& doc, SmList list, int32_t row) {
  // A row's decoded image is held as the tag of its list's gadget-offset cell, so a row without a
  // gadget gives nullptr here.
  return gadgetImageOf(doc.list(list).CellTag(row, *gadgetOffsetColumn(list)));
}

// A document with three maps, two SEMAP rows, an empty Allied list, one
// Axis row and one debrief row.
void smallDocument(StratMapDocument& doc) {
  // Map 2 has no STRAMAPAREA02 entry among smallEntries, so it is the row that must stay empty.
  setRows(doc, SmList::SM, {mapRow(0, 40, 30), mapRow(1, 40, 30), mapRow(2, 40, 30)});
  // Both SEMAP rows match the single SEMAP gadget, which is how sharing of one image is tested.
  setRows(doc, SmList::SEMAP, {rectRow(0, "SEMAP", 20, 4), rectRow(1, "SEMAP", 20, 4)});
  setRows(doc, SmList::NavalAxis, {rectRow(2, "SESHIP", 3, 3)});
  setRows(doc, SmList::Debrief, {rectRow(0, "DESTRATMAP00", 10, 5)});
}

std::vector<GdgEntry> smallEntries() {
  // STRAMAPAREA01 is 41 wide while map 1 is 40, the one size mismatch the checks should find.
  return {gadget("DESTRATMAP00", 10, 5, 11), gadget("SEMAP", 20, 4, 12), gadget("SESHIP", 3, 3, 13),
          gadget("STRAMAPAREA00", 40, 30, 14), gadget("STRAMAPAREA01", 41, 30, 15)};
}

}  // namespace

TEST(ScrnGadgLoad, ASmallArchiveFillsOffsetsImagesAndChecks) {
  StratMapDocument doc;
  smallDocument(doc);
  const std::vector<GdgEntry> entries = smallEntries();
  // at[i] is where entries[i]'s table lies; maps 0 and 1 match entries 3 and 4, SEMAP entry 1, and
  // so on.
  const std::vector<int32_t> at = tableOffsets(entries);
  ScrnGadgArchive archive;
  const ScrnGadgLoadReport report = load(doc, archive, gdgArchive(entries));

  EXPECT_TRUE(report.adopted);
  EXPECT_TRUE(report.messages.empty());
  EXPECT_EQ(archive.path(), kPath);
  EXPECT_EQ(archive.entryCount(), 5);
  EXPECT_TRUE(archive.loaded());
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgOffset),
            (std::vector<std::string>{gadgetOffsetText(at[3]), gadgetOffsetText(at[4]), ""}));
  EXPECT_EQ(columnOf(doc, SmList::SEMAP, RectCol::GdgOffset),
            (std::vector<std::string>{gadgetOffsetText(at[1]), gadgetOffsetText(at[1])}));
  EXPECT_EQ(columnOf(doc, SmList::NavalAxis, RectCol::GdgOffset), (std::vector<std::string>{gadgetOffsetText(at[2])}));
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::GdgOffset), (std::vector<std::string>{gadgetOffsetText(at[0])}));

  // The first image of each gadget, at its size; rows sharing a gadget share
  // its one decoded image.
  ASSERT_TRUE(imageAt(doc, SmList::SM, 1));
  EXPECT_EQ(imageAt(doc, SmList::SM, 1)->width(), 41);
  EXPECT_EQ(imageAt(doc, SmList::SM, 1)->height(), 30);
  EXPECT_EQ(imageAt(doc, SmList::SM, 2), nullptr);
  EXPECT_EQ(imageAt(doc, SmList::SEMAP, 0), imageAt(doc, SmList::SEMAP, 1));
  EXPECT_EQ(imageAt(doc, SmList::NavalAxis, 0)->width(), 3);
  // Six rows matched: two maps, two SEMAP rows, one Axis row and one debrief row.
  EXPECT_EQ(report.imagesDecoded, 6);
  EXPECT_EQ(report.rowsMatched, 6);

  // Pixels decoded top row first, as the archive stores them.
  const auto* pixels = dynamic_cast<const PixelGadgetImage*>(imageAt(doc, SmList::Debrief, 0));
  ASSERT_TRUE(pixels);
  const std::string stored = entries[0].images[0].pixels;
  // Stored pixels are 16-bit little-endian, low byte first, so the first pixel is built from bytes
  // 0 and 1.
  const auto first = uint16_t(uint8_t(stored[0]) | uint8_t(stored[1]) << 8);
  EXPECT_EQ(pixels->pixels().pixels[0], decodePixel16(first, WhiteRule::WhiteRespecting));

  // Only the map list differs (map 1: 40 wide, its gadget 41).
  for (const auto& [list, check] : report.checks)
    EXPECT_EQ(check.differs, list == SmList::SM) << listControlName(list);
  // The check after a load marks nothing.
  EXPECT_FALSE(doc.list(SmList::SM).CellTag(1, MapCol::Width).has_value());
}

// A view hears of a load once per run of changed rows, when the cells are
// all written, not once for every name, offset and image cell.
TEST(ScrnGadgLoad, TheViewsHearOfTheChangedRowsOnceWhenTheLoadEnds) {
  StratMapDocument doc;
  smallDocument(doc);
  std::vector<ListBoxChange> heard;
  std::vector<std::string> offsetsWhenHeard;
  ListBoxData& maps = doc.list(SmList::SM);
  // Records row 1's offset at the moment of each notice, to prove the cells are already written
  // when the view hears.
  maps.addListener([&](const ListBoxChange& c) {
    heard.push_back(c);
    offsetsWhenHeard.push_back(maps.Cell(1, MapCol::GdgOffset));
  });
  ScrnGadgArchive archive;
  load(doc, archive, gdgArchive(smallEntries()));

  // Rows 0 and 1 took a gadget; row 2 had nothing to change.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].kind, ListBoxChange::Kind::RowsChanged);
  EXPECT_EQ(heard[0].row, 0);
  EXPECT_EQ(heard[0].count, 2);
  // tableOffsets(...)[4] is map 1's gadget, STRAMAPAREA01.
  EXPECT_EQ(offsetsWhenHeard[0], gadgetOffsetText(tableOffsets(smallEntries())[4]));
  EXPECT_TRUE(imageAt(doc, SmList::SM, 1));
}

TEST(ScrnGadgLoad, ANewArchiveTakesEveryOldOffsetAndImageAway) {
  StratMapDocument doc;
  smallDocument(doc);
  ScrnGadgArchive archive;
  load(doc, archive, gdgArchive(smallEntries()));
  // Kept so the test holds a row that had an image before the second load replaces the archive.
  const GadgetImage* oldMap0 = imageAt(doc, SmList::SM, 0);
  ASSERT_TRUE(oldMap0);

  // The second archive knows map 0 only, at another place.
  const std::vector<GdgEntry> second = {gadget("STRAMAPAREA00", 8, 8, 21)};
  load(doc, archive, gdgArchive(second), "/other/ScrnGadg.gdg");
  EXPECT_EQ(archive.path(), "/other/ScrnGadg.gdg");
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgOffset),
            (std::vector<std::string>{gadgetOffsetText(tableOffsets(second)[0]), "", ""}));
  EXPECT_EQ(imageAt(doc, SmList::SM, 0)->width(), 8);
  // Map 1's gadget is absent from the second archive, so its old offset and image are cleared
  // rather than kept.
  EXPECT_EQ(imageAt(doc, SmList::SM, 1), nullptr);
  EXPECT_EQ(columnOf(doc, SmList::SEMAP, RectCol::GdgOffset), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(imageAt(doc, SmList::SEMAP, 0), nullptr);
  EXPECT_EQ(imageAt(doc, SmList::Debrief, 0), nullptr);
}

TEST(ScrnGadgLoad, RefusedArchivesChangeNothing) {
  const std::string good = gdgArchive(smallEntries());
  // Bytes 8 to 11 hold the entry count, after the four magic bytes and a 4-byte field; only counts
  // from 1 to 5000 are taken.
  std::string count0 = good, count5001 = good, negative = good;
  count0.replace(8, 4, le32(0));
  count5001.replace(8, 4, le32(5001));
  negative.replace(8, 4, le32(-1));
  struct Case {
    std::string bytes;
    std::vector<std::string> messages;
  };
  const std::string header = "Loading ScrnGadg.gdg: file format may be wrong, header found: ";
  const std::string bounds = "Loading ScrnGadg.gdg: out of bounds: can handle only 5000 entries max.";
  const std::string headerEnd = "Loading ScrnGadg.gdg: unexpected end of file in header.";
  // A wrong magic is reported but reading goes on, so those cases carry a second message; magic
  // bytes that cannot be shown are listed as hex.
  const Case cases[] = {
      {"", {"Loading ScrnGadg.gdg: empty file."}},
      {"GA", {header + "GA", headerEnd}},
      {"GADG" + le32(1), {headerEnd}},
      {"GADG" + le32(1) + "\5", {headerEnd}},
      {count0, {bounds}},
      {count5001, {bounds}},
      {negative, {bounds}},
      {"GAGD" + count0.substr(4), {header + "GAGD", bounds}},
      {std::string(4, '\0') + count5001.substr(4), {header + "00h 00h 00h 00h", bounds}},
  };
  for (const Case& c : cases) {
    StratMapDocument doc;
    smallDocument(doc);
    ScrnGadgArchive archive;
    // A good load first, under its own path, gives the refused load something it must not disturb.
    load(doc, archive, gdgArchive(smallEntries()), "/first/ScrnGadg.gdg");
    const auto before = columnOf(doc, SmList::SM, MapCol::GdgOffset);
    const GadgetImage* image = imageAt(doc, SmList::SM, 0);

    const ScrnGadgLoadReport report = load(doc, archive, c.bytes);
    EXPECT_FALSE(report.adopted) << c.bytes.size();
    EXPECT_EQ(report.messages, c.messages) << c.bytes.size();
    EXPECT_EQ(archive.path(), "/first/ScrnGadg.gdg");
    EXPECT_EQ(archive.entryCount(), 5);
    EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgOffset), before);
    EXPECT_EQ(imageAt(doc, SmList::SM, 0), image);
  }
}

TEST(ScrnGadgLoad, AWrongMagicIsReportedAndTheEntriesAreStillRead) {
  std::string bytes = gdgArchive(smallEntries());
  // Only the magic is changed; the count and the index stay valid, so the archive is still
  // adopted.
  bytes.replace(0, 4, "GAGD");
  StratMapDocument doc;
  smallDocument(doc);
  ScrnGadgArchive archive;
  const ScrnGadgLoadReport report = load(doc, archive, bytes);
  EXPECT_EQ(report.messages,
            (std::vector<std::string>{"Loading ScrnGadg.gdg: file format may be wrong, header found: GAGD"}));
  EXPECT_TRUE(report.adopted);
  EXPECT_TRUE(imageAt(doc, SmList::SM, 0));
}

TEST(ScrnGadgLoad, DamagedEntriesGiveRowsNoImage) {
  // Entry 0: a table beyond the end. Entry 1: pixels beyond the end. Entry 2:
  // a hostile size. Entry 3: pixel data cut short. Entry 4: a negative table
  // offset. Entry 5: sound.
  const std::vector<std::string> names = {"STRAMAPAREA00", "STRAMAPAREA01", "STRAMAPAREA02",
                                          "STRAMAPAREA03", "STRAMAPAREA04", "STRAMAPAREA05"};
  const int32_t n = int32_t(names.size());
  const int32_t tables = 12 + 44 * n;
  std::string index = "GADG" + le32(1) + le32(n);
  // Each index entry is a 32-byte name field, two 32-bit fields set to 1, and the table offset: 44
  // bytes, matching the builder.
  auto entry = [&](int i, int32_t table) { index += nameField32(names[size_t(i)]) + le32(1) + le32(1) + le32(table); };
  std::string rest;
  // The four 16-byte table records follow the index; entries 0 and 4 get none, pointing far beyond
  // the end or below zero.
  const int32_t t1 = tables, t2 = tables + 16, t3 = tables + 32, t5 = tables + 48;
  // Pixel data starts after the four records: tables + 4 * 16.
  const int32_t pixels = tables + 64;
  // Each record is width, height, byte count and pixel offset; 2 x 2 at 2 bytes a pixel is 8
  // bytes.
  rest += le32(2) + le32(2) + le32(8) + le32(1 << 30);             // entry 1: pixels far away
  rest += le32(1 << 20) + le32(1 << 20) + le32(0) + le32(pixels);  // entry 2: 2^40 pixels
  rest += le32(4) + le32(4) + le32(32) + le32(pixels);             // entry 3: 32 bytes wanted, 8 there
  rest += le32(2) + le32(2) + le32(8) + le32(pixels);              // entry 5
  rest += pixelBytes(4, 9);
  entry(0, 1 << 30);
  entry(1, t1);
  entry(2, t2);
  entry(3, t3);
  // The offset -16 still reaches the offset column, written as the 32-bit value in hex (FFFFFFF0h)
  // although no image is read.
  entry(4, -16);
  entry(5, t5);

  StratMapDocument doc;
  std::vector<std::string> rows;
  // One 2 x 2 map row per entry, so row i shows what entry i yields.
  for (int i = 0; i < n; ++i) rows.push_back(mapRow(i, 2, 2));
  setRows(doc, SmList::SM, rows);
  ScrnGadgArchive archive;
  const ScrnGadgLoadReport report = load(doc, archive, index + rest);
  EXPECT_TRUE(report.adopted);
  // The decoder's message, once however many rows it cut off.
  EXPECT_EQ(report.messages,
            (std::vector<std::string>{"Error: ReadRGBSurface: too few pixel datas in file, no graphic was read."}));
  EXPECT_EQ(doc.list(SmList::SM).Cell(4, MapCol::GdgOffset), "FFFFFFF0h");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(imageAt(doc, SmList::SM, i), nullptr) << i;
  ASSERT_TRUE(imageAt(doc, SmList::SM, 5));
  // Only entry 5, whose record and pixels are both whole, gives an image.
  EXPECT_EQ(report.imagesDecoded, 1);
}

// An index the file ends in is refused whole: not even its whole entries
// are taken.
TEST(ScrnGadgLoad, AnIndexTheFileEndsInIsRefused) {
  // The count promises four entries; the file ends inside the third.
  const std::vector<GdgEntry> entries = {gadget("STRAMAPAREA00", 2, 2), gadget("STRAMAPAREA01", 2, 2)};
  // Keeps the 12-byte header and the first two 44-byte index entries.
  std::string bytes = gdgArchive(entries).substr(0, 12 + 44 * 2);
  // The count now claims four entries, but the bytes hold two whole entries and a partial third.
  bytes.replace(8, 4, le32(4));
  bytes += nameField32("STRAMAPAREA02") + le32(3);  // type code only: no table offset
  StratMapDocument doc;
  setRows(doc, SmList::SM, {mapRow(0), mapRow(1), mapRow(2), mapRow(3)});
  const auto names = columnOf(doc, SmList::SM, MapCol::GdgName);
  ScrnGadgArchive archive;
  const ScrnGadgLoadReport report = load(doc, archive, bytes);
  EXPECT_FALSE(report.adopted);
  EXPECT_EQ(report.messages, (std::vector<std::string>{"Loading ScrnGadg.gdg: unexpected end of file in index: 4 "
                                                       "entries expected, but 2 found."}));
  // The archive was never adopted, so it keeps its empty path and zero entries.
  EXPECT_EQ(archive.path(), "");
  EXPECT_EQ(archive.entryCount(), 0);
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgOffset), (std::vector<std::string>(4, "")));
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgName), names);
}

TEST(ScrnGadgLoad, ACountOf5000IsTaken) {
  // 5000 is the highest count accepted; the filler entries named OTHER match no row.
  std::vector<GdgEntry> entries(5000, gadget("OTHER", 1, 1));
  entries[0] = gadget("STRAMAPAREA00", 2, 2);
  const std::string bytes = gdgArchive(entries);
  StratMapDocument doc;
  setRows(doc, SmList::SM, {mapRow(0)});
  ScrnGadgArchive archive;
  EXPECT_TRUE(load(doc, archive, bytes).adopted);
  EXPECT_EQ(archive.entryCount(), 5000);
}

TEST(ScrnGadgLoad, TheBlackRuleMakesDarkPixelsWhite) {
  GdgEntry e;
  e.name = "STRAMAPAREA00";
  // One 2 x 1 image whose first pixel, 0x0005, is dark.
  e.images.push_back({2, 1, pixelValues({0x0005, 0x1234})});
  StratMapDocument doc;
  setRows(doc, SmList::SM, {mapRow(0)});
  ScrnGadgArchive archive;
  load(doc, archive, gdgArchive({e}));
  auto pixel0 = [&] { return dynamic_cast<const PixelGadgetImage*>(imageAt(doc, SmList::SM, 0))->pixels().pixels[0]; };
  EXPECT_EQ(pixel0(), decodePixel16(0x0005, WhiteRule::WhiteRespecting));
  // With the black rule on, the reload decodes the dark pixel as white, 0xFFFFFF.
  archive.setBlackLikeWhite(true);
  load(doc, archive, gdgArchive({e}));
  EXPECT_EQ(pixel0(), 0xFFFFFFu);
}
