// Damaged and hostile archives: an archive whose index the file ends in is
// refused; of one whose index is whole, every entry is extracted as far as
// the archive holds it and one closing message names the damaged entries;
// no run ever crashes, hangs, allocates hugely or writes outside the chosen
// folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using Tree = std::map<std::string, std::string>;

// What a run said and what it wrote.
struct Outcome {
  std::vector<std::string> messages;
  Tree files;  // the chosen folder's tree
};

// Runs an extraction of bytes into a folder nested two levels deep, so that a
// name climbing out of it would show up in the levels above.
Outcome extract(const std::string& bytes, bool gdg) {
  // The archive and the output folder both sit in a/b, so a file escaping by ".." would land in a
  // or b inside the temporary folder, where the tree check sees it.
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
  // Outside the output folder the tree holds exactly a, a/b, a/b/archive and a/b/out, which is 4
  // entries; any more means a write went outside the chosen folder.
  EXPECT_EQ(folderTree(dir.path()).size(), 4u + o.files.size()) << "something was written outside the chosen folder";
  return o;
}

// Overwrites the four bytes at position at with value, little-endian, in a copy of the bytes.
std::string withInt(std::string bytes, size_t at, int32_t value) { return bytes.replace(at, 4, le32(value)); }

// The TGA header the tools write, for a width and height as the index holds them.
std::string head(int32_t width, int32_t height) { return toolTga(uint16_t(width), uint16_t(height), ""); }

// The message texts the extractions must give, word for word; the two routines word the same cases
// differently.
const std::string kPixHeaderEof = "Error (CC4ImagesToTGA): archive: unexpected end of file in header.";
const std::string kPixCount = "Error (CC4ImagesToTGA): archive: out of bounds: can handle only 1500 entries max.";
const std::string kGdgHeaderEof = "Error (GDGExtract): archive: unexpected EOF in file header.";
const std::string kGdgCount = "Error (GDGExtract): archive: out of bounds: can handle only 1500 entries max.";

// What an extraction says of an index of two entries that the file ends in.
std::string pixIndexEnd(size_t length) {
  // The whole entries found are (length - 12) / 48, so a 100-byte file holds 1.
  return "Error (CC4ImagesToTGA): archive: unexpected end of file in index: 2 entries expected, but " +
         std::to_string((length - 12) / 48) + " found.";
}
std::string gdgIndexEnd(size_t length) {
  // Index entries are 44 bytes here, so a 99-byte file holds 1.
  return "Error (GDGExtract): archive: unexpected EOF in file index: 2 entries expected, but " +
         std::to_string((length - 12) / 44) + " found.";
}

// The closing warning: damaged count, total, then the damaged entries joined by "; ".
std::string damaged(const std::string& routine, int count, int entries, const std::string& list) {
  return "Warning (" + routine + "): archive: " + std::to_string(count) + " of " + std::to_string(entries) +
         " entries are damaged; their files hold only what the archive holds of them: " + list + ".";
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Entries A and B of 2 x 2 pixels: index 12-107, pixels 108-115 and 116-123.
const std::string kP1 = pixelBytes(4, 1), kP2 = pixelBytes(4, 2);
const std::string kPix = pixArchive({{"A", 2, 2, kP1}, {"B", 2, 2, kP2}});

// A: table 100-115, pixels 116-123; B: table 124-139, pixels 140-141.
const std::string kG1 = pixelBytes(4, 1), kG2 = pixelBytes(1, 2);
const std::string kGdg = gdgArchive({{"A", 9, {{2, 2, kG1}}}, {"B", 9, {{1, 1, kG2}}}});

}  // namespace

// Every length from 0 to 123 is tried. Below 108 the index is incomplete and nothing is written.
// From 108 on both TGA files exist, holding two 18-byte headers (36 bytes) plus the whole pixels
// the file holds of each entry. At 113, A has 5 bytes, kept as 4, and B has none, giving 40 bytes;
// both entries count as damaged until A's pixels end at 116.
TEST(DamagedArchive, CCImagesTruncatedAtEveryByteIsRefusedOrKeepsEveryEntryItHolds) {
  ASSERT_EQ(kPix.size(), 124u);
  for (size_t length = 0; length < kPix.size(); ++length) {
    const Outcome o = extract(kPix.substr(0, length), false);
    if (length == 0) {
      EXPECT_EQ(o.messages, std::vector<std::string>{"Error (CC4ImagesToTGA): empty file: archive"});
    } else if (length < 4) {
      EXPECT_EQ(o.messages,
                (std::vector<std::string>{
                    "Warning (CC4ImagesToTGA): archive: file format may be wrong, header found: " +
                        kPix.substr(0, length),
                    kPixHeaderEof}));
    } else if (length < 12) {
      EXPECT_EQ(o.messages, std::vector<std::string>{kPixHeaderEof}) << length;
    }
    // The index ends at 108.
    if (length >= 12 && length < 108) {
      EXPECT_EQ(o.messages, std::vector<std::string>{pixIndexEnd(length)}) << length;
    }
    if (length < 108) {
      EXPECT_TRUE(o.files.empty()) << length;
      continue;
    }
    // Both entries get a file, each with the pixels the file holds of it.
    ASSERT_EQ(o.messages.size(), 1u) << length;
    EXPECT_TRUE(startsWith(o.messages[0], "Warning (CC4ImagesToTGA): archive: " + std::to_string(length < 116 ? 2 : 1) +
                                              " of 2 entries are damaged"))
        << o.messages[0];
    ASSERT_EQ(o.files.size(), 2u) << length;
    // The bytes of an 8-byte image at offset that the file holds, rounded down to whole 2-byte
    // pixels.
    const auto held = [&](size_t offset) {
      return length < offset ? 0 : std::min<size_t>(8, (length - offset) & ~size_t{1});
    };
    size_t bytes = 0;
    for (const auto& [name, contents] : o.files) bytes += contents.size();
    EXPECT_EQ(bytes, 36 + held(108) + held(116)) << length;
  }
  const std::string a = "entry 0 (A): 2 x 2 pixels at offset 108 do not fit in the file";
  const std::string b = "entry 1 (B): 2 x 2 pixels at offset 116 do not fit in the file";
  // At 112, A has 4 of its 8 bytes and B has none; at 120, A is whole and B has 4.
  Outcome o = extract(kPix.substr(0, 112), false);
  EXPECT_EQ(o.messages, std::vector<std::string>{damaged("CC4ImagesToTGA", 2, 2, a + "; " + b)});
  EXPECT_EQ(o.files, (Tree{{"A.tga", head(2, 2) + kP1.substr(0, 4)}, {"B.tga", head(2, 2)}}));
  o = extract(kPix.substr(0, 120), false);
  EXPECT_EQ(o.messages, std::vector<std::string>{damaged("CC4ImagesToTGA", 1, 2, b)});
  EXPECT_EQ(o.files, (Tree{{"A.tga", head(2, 2) + kP1}, {"B.tga", head(2, 2) + kP2.substr(0, 4)}}));
}

// Each case changes one field of entry B's 48-byte index entry: width at +32, height at +36,
// offset at +44. A stays intact, and B gets a file with a header from its fields plus whatever
// pixels could be read. 46341 x 46341 x 2 is just above 2^32, so the image can't fit, yet the 8
// bytes at 116 are copied. A width of 65536 doesn't fit a 16-bit TGA field, and B gets a 0 x 0
// header with no pixels.
TEST(DamagedArchive, CCImagesFieldsOutOfBounds) {
  const size_t b = 12 + 48;  // entry B
  const std::string intactA = head(2, 2) + kP1;
  struct Case {
    const char* what;
    std::string bytes;
    std::string damage;  // of entry B
    std::string fileB;
  } cases[] = {
      {"offset past the end", withInt(kPix, b + 44, 10000), "2 x 2 pixels at offset 10000", head(2, 2)},
      {"negative offset", withInt(kPix, b + 44, -4), "2 x 2 pixels at offset -4", head(2, 2)},
      {"negative width", withInt(kPix, b + 32, -1), "-1 x 2 pixels at offset 116", head(-1, 2)},
      {"w x h x 2 beyond 32 bits", withInt(withInt(kPix, b + 32, 46341), b + 36, 46341),
       "46341 x 46341 pixels at offset 116", head(46341, 46341) + kP2},
      {"width beyond a TGA header", withInt(withInt(kPix, b + 32, 0x10000), b + 36, 0x10000),
       "65536 x 65536 pixels at offset 116", head(0, 0)},
  };
  for (const auto& c : cases) {
    const Outcome o = extract(c.bytes, false);
    EXPECT_EQ(o.messages, std::vector<std::string>{damaged("CC4ImagesToTGA", 1, 2,
                                                            "entry 1 (B): " + c.damage + " do not fit in the file")})
        << c.what;
    EXPECT_EQ(o.files, (Tree{{"A.tga", intactA}, {"B.tga", c.fileB}})) << c.what;
  }
  // A count of 0, above 1500 or negative stops the run before anything is written.
  for (const int32_t count : {0, 100000, -1}) {
    const Outcome o = extract(withInt(kPix, 8, count), false);
    EXPECT_EQ(o.messages, std::vector<std::string>{kPixCount}) << count;
    EXPECT_TRUE(o.files.empty()) << count;
  }
}

// 1500 one-pixel entries, E0000 to E1499, with the file cut 4 bytes into the pixels, so only
// entries 0 and 1 are whole. The message names the first ten damaged entries, 2 to 11, and sums up
// the other 1488. Entry 11's pixel would start 22 bytes into the pixels.
TEST(DamagedArchive, CCImagesWithoutMostPixelsExtractsEveryEntryAndNamesTheFirstDamagedOnes) {
  std::vector<PixImage> images;
  for (int i = 0; i < 1500; ++i) {
    // 10000 + i keeps the leading zeros: i = 7 gives "10007", cut to "0007".
    const std::string digits = std::to_string(10000 + i).substr(1);
    images.push_back({"E" + digits, 1, 1, pixelBytes(1, uint16_t(i))});
  }
  // The whole index and the pixels of the first two entries.
  const size_t pixelsFrom = 12 + 48 * 1500;
  const Outcome o = extract(pixArchive(images).substr(0, pixelsFrom + 4), false);
  EXPECT_EQ(o.files.size(), 1500u);
  ASSERT_EQ(o.messages.size(), 1u);
  EXPECT_TRUE(startsWith(o.messages[0], "Warning (CC4ImagesToTGA): archive: 1498 of 1500 entries are damaged; their files "
                                        "hold only what the archive holds of them: entry 2 (E0002): 1 x 1 pixels at "
                                        "offset " + std::to_string(pixelsFrom + 4) + " do not fit in the file; "))
      << o.messages[0];
  EXPECT_TRUE(o.messages[0].ends_with("entry 11 (E0011): 1 x 1 pixels at offset " + std::to_string(pixelsFrom + 22) +
                                      " do not fit in the file; and 1488 more."))
      << o.messages[0];
  EXPECT_EQ(o.files.at("E0001.tga"), head(1, 1) + pixelBytes(1, 1));
  EXPECT_EQ(o.files.at("E1499.tga"), head(1, 1));
}

TEST(DamagedArchive, CCImagesHostileNamesStayInTheChosenFolder) {
  const std::string pixels = pixelBytes(1, 1);
  // ".." after "/etc/x" breaks byte order, since '.' (2Eh) sorts before '/' (2Fh). Slashes and the
  // newline are escaped, and the prefix turns ".." into part of an ordinary name, "#0003 ...tga".
  const Outcome o = extract(pixArchive({{"", 1, 1, pixels},
                                        {"../../escape", 1, 1, pixels},
                                        {"/etc/x", 1, 1, pixels},
                                        {"..", 1, 1, pixels},
                                        {"a\nb", 1, 1, pixels}}),
                            false);
  EXPECT_TRUE(o.messages.empty());
  const std::string tga = toolTga(1, 1, pixels);
  // Out of order and nameless: every file carries its index.
  const Tree expected{
      {"#0000 .tga", tga},           {"#0001 ..%2F..%2Fescape.tga", tga}, {"#0002 %2Fetc%2Fx.tga", tga},
      {"#0003 ...tga", tga},         {"#0004 a%0Ab.tga", tga},
  };
  EXPECT_EQ(o.files, expected);
}

// The same sweep for ScrnGadg: the index ends at 100, A's pixels at 124 and B's at 142. Below 124
// both entries are damaged; from 124 on only B is.
TEST(DamagedArchive, ScrnGadgTruncatedAtEveryByteIsRefusedOrKeepsEveryEntryItHolds) {
  ASSERT_EQ(kGdg.size(), 142u);
  for (size_t length = 0; length < kGdg.size(); ++length) {
    const Outcome o = extract(kGdg.substr(0, length), true);
    if (length == 0) {
      EXPECT_EQ(o.messages, std::vector<std::string>{"Error (GDGExtract): empty file archive"});
    } else if (length < 4) {
      EXPECT_EQ(o.messages,
                (std::vector<std::string>{
                    "Warning (GDGExtract): archive: file format may be wrong, header found: " + kGdg.substr(0, length),
                    kGdgHeaderEof}));
    } else if (length < 12) {
      EXPECT_EQ(o.messages, std::vector<std::string>{kGdgHeaderEof}) << length;
    }
    // The index ends at 100.
    if (length >= 12 && length < 100) {
      EXPECT_EQ(o.messages, std::vector<std::string>{gdgIndexEnd(length)}) << length;
    }
    if (length < 100) {
      EXPECT_TRUE(o.files.empty()) << length;
      continue;
    }
    ASSERT_EQ(o.messages.size(), 1u) << length;
    EXPECT_TRUE(startsWith(o.messages[0], "Warning (GDGExtract): archive: " + std::to_string(length < 124 ? 2 : 1) +
                                              " of 2 entries are damaged"))
        << o.messages[0];
    // Two entry folders, whatever of their names the file holds.
    EXPECT_EQ(std::count_if(o.files.begin(), o.files.end(), [](const auto& f) { return f.second == "<folder>"; }), 2)
        << length;
  }
  const std::string tableB = "entry 1 (B): its table of 1 images lies outside the file from image 0 on";
  // At 120, A has 4 of its 8 pixel bytes. B's table at 124 lies outside the file, so its folder
  // holds only the TypeCode-9 marker.
  Outcome o = extract(kGdg.substr(0, 120), true);
  EXPECT_EQ(o.messages,
            std::vector<std::string>{damaged(
                "GDGExtract", 2, 2,
                "entry 0 (A): image 0 of 2 x 2 pixels at offset 116 does not fit in the file; " + tableB)});
  EXPECT_EQ(o.files, (Tree{{"0000 A", "<folder>"},
                           {"0000 A/Img000-9.tga", head(2, 2) + kG1.substr(0, 4)},
                           {"0001 B", "<folder>"},
                           {"0001 B/TypeCode-9", ""}}));
  // A partial last pixel is no pixel.
  o = extract(kGdg.substr(0, 141), true);
  // At 141, only one of B's two pixel bytes is there.
  EXPECT_EQ(o.messages, std::vector<std::string>{damaged(
                            "GDGExtract", 1, 2, "entry 1 (B): image 0 of 1 x 1 pixels at offset 140 does not fit in the file")});
  EXPECT_EQ(o.files.at("0001 B/Img000-9.tga"), head(1, 1));
  EXPECT_EQ(o.files.at("0000 A/Img000-9.tga"), head(2, 2) + kG1);
}

// Each case changes one field of entry B. The fields are its table offset at +40 in its 44-byte
// index entry, and, in its one image record at 124, the width (+0), height (+4) and pixel offset
// (+12). 65535 x 65535 x 2 exceeds 32 bits, yet the 2 bytes at 140 are still copied.
TEST(DamagedArchive, ScrnGadgFieldsOutOfBounds) {
  const size_t a = 12, b = 12 + 44, bRecord = 124;
  const Tree intactA{{"0000 A", "<folder>"}, {"0000 A/Img000-9.tga", head(2, 2) + kG1}};
  const auto withB = [&](Tree b) {
    b.insert(intactA.begin(), intactA.end());
    b.emplace("0001 B", "<folder>");
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string damage;  // of entry B
    Tree files;
  } cases[] = {
      {"table offset past the end", withInt(kGdg, b + 40, 5000), "its table of 1 images lies outside the file from image 0 on",
       withB({{"0001 B/TypeCode-9", ""}})},
      {"pixel offset past the end", withInt(kGdg, bRecord + 12, 5000),
       "image 0 of 1 x 1 pixels at offset 5000 does not fit in the file", withB({{"0001 B/Img000-9.tga", head(1, 1)}})},
      {"negative pixel offset", withInt(kGdg, bRecord + 12, -2),
       "image 0 of 1 x 1 pixels at offset -2 does not fit in the file", withB({{"0001 B/Img000-9.tga", head(1, 1)}})},
      {"w x h x 2 beyond 32 bits", withInt(withInt(kGdg, bRecord, 65535), bRecord + 4, 65535),
       "image 0 of 65535 x 65535 pixels at offset 140 does not fit in the file",
       withB({{"0001 B/Img000-9.tga", head(65535, 65535) + kG2}})},
      {"negative height", withInt(kGdg, bRecord + 4, -3),
       "image 0 of 1 x -3 pixels at offset 140 does not fit in the file", withB({{"0001 B/Img000-9.tga", head(1, -3)}})},
  };
  for (const auto& c : cases) {
    const Outcome o = extract(c.bytes, true);
    EXPECT_EQ(o.messages, std::vector<std::string>{damaged("GDGExtract", 1, 2, "entry 1 (B): " + c.damage)}) << c.what;
    EXPECT_EQ(o.files, c.files) << c.what;
  }
  // A hostile image count: only the records the file holds are looked at.
  for (const int32_t count : {100000, INT32_MAX}) {
    const Outcome o = extract(withInt(kGdg, a + 36, count), true);
    EXPECT_EQ(o.messages, std::vector<std::string>{damaged("GDGExtract", 1, 2,
                                                            "entry 0 (A): its table of " + std::to_string(count) +
                                                                " images lies outside the file from image 2 on")});
    EXPECT_EQ(o.files.at("0000 A/Img000-9.tga"), head(2, 2) + kG1);
    EXPECT_EQ(o.files.count("0000 A/Img001-9.tga"), 1u);  // a record made of other bytes
    EXPECT_EQ(o.files.count("0000 A/Img002-9.tga"), 0u);
    EXPECT_EQ(o.files.at("0001 B/Img000-9.tga"), head(1, 1) + kG2);
  }
  // A count of 0 or over 1500 stops the run with nothing written.
  for (const int32_t count : {0, 100000}) {
    const Outcome o = extract(withInt(kGdg, 8, count), true);
    EXPECT_EQ(o.messages, std::vector<std::string>{kGdgCount}) << count;
    EXPECT_TRUE(o.files.empty());
  }
}

// The file goes on after the index, but not as far as the count says: the
// bytes after the index are no entries.
TEST(DamagedArchive, ACountBeyondTheIndexIsRefused) {
  // The header claims 1500 entries, but the 142-byte file holds (142 - 12) / 44 = 2, so the index
  // is refused although bytes follow it. The CCImages case likewise gives (124 - 12) / 48 = 2.
  Outcome o = extract(withInt(kGdg, 8, 1500), true);
  EXPECT_EQ(o.messages, std::vector<std::string>{"Error (GDGExtract): archive: unexpected EOF in file index: 1500 "
                                                 "entries expected, but 2 found."});
  EXPECT_TRUE(o.files.empty());
  o = extract(withInt(kPix, 8, 1500), false);
  EXPECT_EQ(o.messages, std::vector<std::string>{"Error (CC4ImagesToTGA): archive: unexpected end of file in index: "
                                                 "1500 entries expected, but 2 found."});
  EXPECT_TRUE(o.files.empty());
}

// The index ends at 12 + 2 * 44 = 100. The ten records fill 100 to 259 and the ten pixels 260 to
// 279. Counted once, the table's 160 bytes fit; counted twice, 320 would exceed the 280-byte file.
// Since both names are X, the second folder gets " 2", and 2 folders plus 20 images make 22
// entries.
TEST(DamagedArchive, ScrnGadgEntriesSharingOneTableAreEachExtracted) {
  // Two entries that differ in type code point at one table of ten images:
  // counted twice, the tables would need more bytes than the file holds.
  std::string bytes = "GADG" + le32(1) + le32(2);
  bytes += std::string("X") + std::string(31, '\0') + le32(9) + le32(10) + le32(100);
  bytes += std::string("X") + std::string(31, '\0') + le32(10) + le32(10) + le32(100);
  std::string pixels;
  for (int i = 0; i < 10; ++i) {
    bytes += le32(1) + le32(1) + le32(2) + le32(260 + 2 * i);
    pixels += le16(uint16_t(i + 1));
  }
  bytes += pixels;
  ASSERT_EQ(bytes.size(), 280u);
  const Outcome o = extract(bytes, true);
  EXPECT_TRUE(o.messages.front().starts_with("Warning (GDGExtract): double identical entry name: X."))
      << o.messages.front();
  EXPECT_EQ(o.messages.size(), 1u);
  EXPECT_EQ(o.files.size(), 22u);
  for (int i = 0; i < 10; ++i) {
    const std::string n = "00" + std::to_string(i);
    EXPECT_EQ(o.files.at("0000 X/Img" + n + "-9.tga"), toolTga(1, 1, le16(uint16_t(i + 1))));
    EXPECT_EQ(o.files.at("0001 X 2/Img" + n + "-A.tga"), toolTga(1, 1, le16(uint16_t(i + 1))));
  }
}

// The tables at 144, 160 and 176 each run to the file's end at 304, holding 10, 9 and 8 records.
// Not being shared, they add up to 27 * 16 = 432 bytes, more than 304, so the run stops before
// writing anything.
TEST(DamagedArchive, ScrnGadgTablesOverlappingWithoutBeingSharedAreRefused) {
  // Three tables, each starting one record after the other's start and all
  // running to the end: a few bytes would stand for ever more images.
  std::string bytes = "GADG" + le32(1) + le32(3);
  for (int i = 0; i < 3; ++i) {
    bytes += std::string(1, char('A' + i)) + std::string(31, '\0') + le32(0) + le32(INT32_MAX) + le32(144 + 16 * i);
  }
  bytes += std::string(16 * 10, '\0');
  const Outcome o = extract(bytes, true);
  EXPECT_EQ(o.messages, std::vector<std::string>{"Error (GDGExtract): the image tables of the entries need more bytes "
                                                 "than the file holds: the archive is damaged. Stopped."});
  EXPECT_TRUE(o.files.empty());
}

// An offset of 0 or below means no table: the folder holds only the TypeCode-9 marker, and nothing
// is reported.
TEST(DamagedArchive, ScrnGadgTableOffsetBelowOneGivesAnEmptyFolder) {
  const std::string good = gdgArchive({{"A", 9, {{2, 2, pixelBytes(4, 1)}}}});
  for (int32_t offset : {0, -100}) {
    const Outcome o = extract(withInt(good, 12 + 40, offset), true);
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.files, (Tree{{"0000 A", "<folder>"}, {"0000 A/TypeCode-9", ""}}));
  }
}

// With the index prefix, ".." is only part of "0002 .." and stays unescaped, while slashes and the
// space are escaped.
TEST(DamagedArchive, ScrnGadgHostileNamesStayInTheChosenFolder) {
  const GdgImage one{1, 1, pixelBytes(1, 1)};
  const Outcome o = extract(gdgArchive({{"../../escape", 9, {one}}, {"/etc", 9, {one}}, {"..", 9, {one}}, {"a b/c", 9, {one}}}),
                            true);
  EXPECT_TRUE(o.messages.empty());
  const std::string tga = toolTga(1, 1, one.pixels);
  const Tree expected{
      {"0000 ..%2F..%2Fescape", "<folder>"}, {"0000 ..%2F..%2Fescape/Img000-9.tga", tga},
      {"0001 %2Fetc", "<folder>"},           {"0001 %2Fetc/Img000-9.tga", tga},
      {"0002 ..", "<folder>"},               {"0002 ../Img000-9.tga", tga},
      {"0003 a%20b%2Fc", "<folder>"},        {"0003 a%20b%2Fc/Img000-9.tga", tga},
  };
  EXPECT_EQ(o.files, expected);
}

// With the flag false, folder names are the bare entry names, so "." and ".." must be escaped
// whole. This run uses its own folder instead of extract, and so has no check on writes beyond it.
TEST(DamagedArchive, ScrnGadgWithoutIndexDotNamesAreEscaped) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("a/out"));
  writeFile(dir.file("a/archive"), gdgArchive({{"..", 9, {{1, 1, le16(1)}}}, {".", 9, {{1, 1, le16(2)}}}}));
  ScopedScriptedUi ui;
  ui.pathAnswers = {dir.file("a/archive"), dir.file("a/out")};
  GDGExtract("GDG", false);
  EXPECT_EQ(folderTree(dir.file("a/out")),
            (Tree{{"%2E%2E", "<folder>"},
                  {"%2E%2E/Img000-9.tga", toolTga(1, 1, le16(1))},
                  {"%2E", "<folder>"},
                  {"%2E/Img000-9.tga", toolTga(1, 1, le16(2))}}));
}
