/*
 * Tests of GDGRebuild, each making entry folders of TGA files under a temporary "in" folder,
 * answering the input-folder dialog and the save dialog, and checking the archive's bytes, the
 * messages and the progress. GdgRebuildRun builds the input and reads the result, where entry(i)
 * cuts index entry i out of the 12-byte header and the 44-byte entries after it. Each image takes
 * 16 bytes of table and header plus its pixels, which gives the offsets the tests work out. Most
 * failure cases check that the target is not made, or that an existing one keeps its old bytes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/LimitedFileCopies.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

struct GdgRebuildRun {
  TempDir dir;
  std::string in = dir.file("in");
  // The archive's path, which the save dialog is answered with.
  std::string target = dir.file("new GDG");
  ScopedScriptedUi ui;

  GdgRebuildRun() { std::filesystem::create_directory(in); }
  void folder(const std::string& name) { std::filesystem::create_directories(in + "/" + name); }
  void file(const std::string& path, const std::string& bytes) { writeFile(in + "/" + path, bytes); }
  void run(bool withIndex = true) {
    ui.pathAnswers = {in, target};
    GDGRebuild("GDG", withIndex);
  }
  // Reads the whole archive again on each call.
  std::string archive() const { return readFile(target); }
  // Index entry i: name field, type code, image count, table offset.
  std::string entry(int i) const { return archive().substr(12 + 44 * size_t(i), 44); }
};

// Six consecutive 16-bit values from first on: the pixels of a 2 x 3 image.
std::string sixPixels(uint16_t first) {
  std::string p;
  for (uint16_t k = 0; k < 6; ++k) p += le16(uint16_t(first + k));
  return p;
}

// The golden archive's folder: two entries of two images each, made in an
// order other than the archive's.
void twoEntriesOfTwoImages(GdgRebuildRun& r) {
  // The files are made out of order, so the archive's order must come from the names.
  r.folder("0001 B");
  r.folder("0000 A");
  r.file("0001 B/Img001-9.tga", toolTga(2, 3, sixPixels(0x400)));
  r.file("0000 A/Img000-9.tga", toolTga(2, 3, sixPixels(0x100)));
  r.file("0001 B/Img000-9.tga", toolTga(2, 3, sixPixels(0x300)));
  r.file("0000 A/Img001-9.tga", toolTga(2, 3, sixPixels(0x200)));
}

}  // namespace

// Offsets: 12 + 2 * 44 = 100 for A's table; A's two 2 x 3 images take 2 * (16 + 12) = 56, so B's
// table is at 156 and the archive ends at 212. Here the progress counts from 1, and the save
// prompt gives the entry count.
TEST(GdgRebuild, GoldenArchiveOf212Bytes) {
  GdgRebuildRun r;
  twoEntriesOfTwoImages(r);
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  ASSERT_EQ(r.ui.dialogs.size(), 2u);
  EXPECT_EQ(r.ui.dialogKinds[0], "folder");
  EXPECT_EQ(r.ui.dialogs[0].title, "Select WaR/TLD/LSA-GDG-Folder for Input");
  EXPECT_EQ(r.ui.dialogKinds[1], "save");
  EXPECT_EQ(r.ui.dialogs[1].title, "Create new File for Output");
  EXPECT_EQ(r.ui.dialogs[1].filter, "special/GDG;any file");
  EXPECT_EQ(r.ui.dialogs[1].suggestedName, "new GDG");
  EXPECT_EQ(r.ui.dialogs[1].prompt, "enter name for the new file to re-build with 2 entries.");
  EXPECT_EQ(r.ui.progress, (std::vector<std::string>{"start 2 Rebuild GDG 0", "go 1", "go 2", "close"}));
  const std::string golden = readFile(std::string(TORVEK_TEST_DATA_DIR) + "/archivetools/two-gadgets.gdg");
  ASSERT_EQ(golden.size(), 212u);
  EXPECT_EQ(r.archive(), golden);
  EXPECT_EQ(r.entry(0).substr(32), le32(9) + le32(2) + le32(100));
  EXPECT_EQ(r.entry(1).substr(32), le32(9) + le32(2) + le32(156));
}

// The pixels of larger top-down files are copied by the system from file to
// file; where it refuses, or stops part way, they are read and written: the
// archive is the same.
TEST(GdgRebuild, TheArchiveIsTheSameWhereTheSystemDoesNotCopy) {
  using Way = LimitedFileCopies::Way;
  // Images too large to be read whole: 80,000 bytes of pixels each.
  const GdgImage a{200, 200, pixelBytes(200 * 200, 1)}, b{200, 200, pixelBytes(200 * 200, 2)};
  // Each image has 200 * 200 * 2 = 80,000 bytes of pixels. Each pair scripts how the two system
  // copy calls behave; whatever they do, the archive must equal the one gdgArchive builds.
  const std::string expected = gdgArchive({{"A", 9, {a, b}}, {"B", 9, {b, a}}});
  for (const auto& [copy, send] : {std::pair<Way, Way>{{}, {}}, {{0, ENOSYS}, {0, EINVAL}}, {{7, EXDEV}, {3, 0}}}) {
    LimitedFileCopies calls(copy, send);
    GdgRebuildRun r;
    r.folder("0000 A");
    r.folder("0001 B");
    r.file("0000 A/Img000-9.tga", toolTga(200, 200, a.pixels));
    r.file("0000 A/Img001-9.tga", toolTga(200, 200, b.pixels));
    r.file("0001 B/Img000-9.tga", toolTga(200, 200, b.pixels));
    r.file("0001 B/Img001-9.tga", toolTga(200, 200, a.pixels));
    r.run();
    EXPECT_TRUE(r.ui.messages.empty());
    EXPECT_EQ(r.archive(), expected);
  }
}

// The repeat number after the space is dropped, so both entries are named SEMAP, padded with NULs
// to 32 bytes, and each type code comes from its own file names.
TEST(GdgRebuild, RepeatedNamesComeBackEqual) {
  GdgRebuildRun r;
  r.folder("0000 SEMAP");
  r.folder("0001 SEMAP 2");
  r.file("0000 SEMAP/Img000-9.tga", toolTga(1, 1, le16(1)));
  r.file("0001 SEMAP 2/Img000-5.tga", toolTga(1, 1, le16(2)));
  r.run();
  EXPECT_EQ(r.entry(0).substr(0, 36), "SEMAP" + std::string(27, '\0') + le32(9));
  EXPECT_EQ(r.entry(1).substr(0, 36), "SEMAP" + std::string(27, '\0') + le32(5));
}

// An empty entry folder gets count 0, type 0 and the offset where the next table starts. A's table
// is at 12 + 176 = 188, A's one image takes 16 + 12, so EMPTY points at 216; C adds 28, so LAST
// points at 244, which is also the archive's size.
TEST(GdgRebuild, EntryFolderWithoutImages) {
  GdgRebuildRun r;
  r.folder("0000 A");
  r.folder("0001 EMPTY");
  r.folder("0002 C");
  r.folder("0003 LAST");
  r.file("0000 A/Img000-9.tga", toolTga(2, 3, sixPixels(1)));
  r.file("0002 C/Img000-9.tga", toolTga(2, 3, sixPixels(1)));
  r.run();
  const int32_t aTable = 12 + 44 * 4;
  const int32_t cTable = aTable + 16 + 12;
  EXPECT_EQ(r.entry(1).substr(32), le32(0) + le32(0) + le32(cTable));
  EXPECT_EQ(r.entry(3).substr(32), le32(0) + le32(0) + le32(cTable + 16 + 12));
  EXPECT_EQ(r.archive().size(), size_t(cTable + 16 + 12));
}

// The code is the hex digit after the dash ("A" gives 10); a bare dash or names without the
// pattern give 0; zzz.tga leaves C's code in place, and an empty TypeCode-B file gives 11 with no
// image.
TEST(GdgRebuild, TypeCodesFromTheFileNames) {
  struct Case {
    std::vector<std::string> files;
    int32_t code;
  } cases[] = {
      {{"Img000-A.tga"}, 10},
      {{"Img000-D.tga"}, 13},
      {{"Img000-.tga"}, 0},
      {{"Img000-5.tga", "Img001-9.tga"}, 9},
      {{"pic0.tga", "pic1.tga"}, 0},
      {{"Img000-C.tga", "zzz.tga"}, 12},
      {{"TypeCode-B"}, 11},
  };
  for (const auto& c : cases) {
    GdgRebuildRun r;
    r.folder("0000 X");
    // TypeCode files are written empty, the others as 1 x 1 images.
    for (const auto& f : c.files) r.file("0000 X/" + f, f.rfind("TypeCode", 0) == 0 ? "" : toolTga(1, 1, le16(3)));
    r.run();
    EXPECT_EQ(r.entry(0).substr(32, 4), le32(c.code)) << c.files[0];
  }
}

// One of the three files is taken as an image, with type code 5.
TEST(GdgRebuild, OnlyTgaFilesAreImages) {
  GdgRebuildRun r;
  r.folder("0000 X");
  r.file("0000 X/.tga", toolTga(1, 1, le16(1)));
  r.file("0000 X/Img000-5.png", toolTga(1, 1, le16(1)));
  r.file("0000 X/IMG000-5.TGA", toolTga(1, 1, le16(1)));
  r.run();
  EXPECT_EQ(r.entry(0).substr(32, 8), le32(5) + le32(1));
}

// A 24-bit uncompressed file and a 16-bit RLE file are both refused from their headers. The
// message names only the first refused file, and no archive is made, not even for the valid entry
// OK.
TEST(GdgRebuild, RefusesImagesThatAreNot16Bit) {
  for (auto [type, bits, text] : {std::tuple<uint8_t, uint8_t, std::string>{2, 24, "24-bit Uncompressed, True-color Image"},
                                  {10, 16, "16-bit RLE-compressed, True-color Image"}}) {
    GdgRebuildRun r;
    r.folder("0001 OK");
    r.folder("0002 MAP");
    r.file("0001 OK/Img000-0.tga", toolTga(1, 1, le16(1)));
    TgaSpec t;
    t.width = 1;
    t.height = 1;
    t.imageType = type;
    t.bitsPerPixel = bits;
    t.pixels = "abc";
    r.file("0002 MAP/Img000-0.tga", tgaBytes(t));
    r.file("0002 MAP/Img001-0.tga", tgaBytes(t));
    r.run();
    EXPECT_EQ(r.ui.messages,
              std::vector<std::string>{"Error (GDGRebuild): one or more images are not in 16-bit encoded: file 0002 "
                                       "MAP/Img000-0.tga is a " + text + ". Operation stopped."});
    EXPECT_FALSE(std::filesystem::exists(r.target));
    // The files are read under the progress window, which is gone before
    // the message.
    EXPECT_EQ(r.ui.progress.back(), "close");
  }
}

// Small files are read whole; larger ones are copied, and bottom-up rows
// of more than a megabyte are turned round a part at a time.
TEST(GdgRebuild, OtherUncompressed16BitFilesGiveTheSameArchive) {
  // 3 x 2 covers the small files read whole; 700 x 800 gives 700 * 800 * 2 = 1,120,000 bytes of
  // pixels, past a megabyte, so its bottom-up rows are turned round in parts.
  for (const auto& [width, height] : {std::pair<uint16_t, uint16_t>{3, 2}, {700, 800}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const std::string pixels = pixelBytes(size_t(width) * height, 0x7000);
    TgaSpec plain;
    plain.width = width;
    plain.height = height;
    plain.pixels = pixels;
    TgaSpec fifteen = plain;
    fifteen.bitsPerPixel = 15;
    TgaSpec bottomUp = plain;
    bottomUp.descriptor = 0x00;
    // The rows are stored reversed here, so once they are turned round the pixels match the other
    // forms.
    bottomUp.pixels = reverseRows(pixels, width, height);
    TgaSpec mapped = plain;
    mapped.imageId = "12345";
    mapped.colorMapType = 1;
    mapped.colorMapLength = 256;
    mapped.colorMapEntrySize = 24;
    // 18 header bytes, the 5-byte image id and 256 * 3 bytes of colour map come before the pixels,
    // and the rebuild must skip all of them.
    ASSERT_EQ(tgaBytes(mapped).size(), 18u + 5 + 768 + pixels.size());
    std::string reference;
    for (const TgaSpec* t : {&plain, &fifteen, &bottomUp, &mapped}) {
      GdgRebuildRun r;
      r.folder("0000 A");
      r.file("0000 A/Img000-9.tga", tgaBytes(*t));
      r.run();
      EXPECT_TRUE(r.ui.messages.empty());
      if (reference.empty()) reference = r.archive();
      EXPECT_EQ(r.archive(), reference);
      // Whatever the form, the archive ends with the pixels in top-down order.
      EXPECT_EQ(r.archive().substr(r.archive().size() - pixels.size()), pixels);
    }
  }
}

// Loose files in the chosen folder are no entries; the three folders give a count of 3 and an
// archive of 12 + 3 * 44 bytes with no tables.
TEST(GdgRebuild, FoldersAndFilesOfTheChosenFolder) {
  GdgRebuildRun r;
  for (const char* f : {"0000 A", "0001 B", "0002 C"}) r.folder(f);
  r.file("stray.tga", toolTga(1, 1, le16(1)));
  r.file("notes.txt", "x");
  r.run();
  EXPECT_EQ(r.archive().substr(8, 4), le32(3));
  EXPECT_EQ(r.archive().size(), 12u + 3 * 44);
}

// Refused before the user is asked for the archive's name.
TEST(GdgRebuild, NoEntryFolders) {
  // Without entry folders the run stops after the first dialog, so the save dialog never opens.
  GdgRebuildRun r;
  r.file("stray.tga", toolTga(1, 1, le16(1)));
  r.run();
  EXPECT_EQ(r.ui.dialogs.size(), 1u);
  EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (GDGRebuild): no valid subdirectories found in folder in. "
                                                        "Operation stopped."});
  EXPECT_FALSE(std::filesystem::exists(r.target));
}

TEST(GdgRebuild, CancelledDialogs) {
  // The first run cancels the input dialog, the second the save dialog; neither writes the target.
  GdgRebuildRun r;
  r.folder("0000 A");
  r.ui.pathAnswers = {std::nullopt};
  GDGRebuild("GDG", true);
  r.ui.pathAnswers = {r.in, std::nullopt};
  GDGRebuild("GDG", true);
  EXPECT_TRUE(r.ui.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(r.target));
}

// Without the index the whole first word is the name, padded to 32 bytes, and the rest of the
// folder name is dropped.
TEST(GdgRebuild, WithoutIndexTheFirstWordIsTheName) {
  GdgRebuildRun r;
  r.folder("STRAMAPAREA01 old");
  r.run(false);
  EXPECT_EQ(r.entry(0).substr(0, 32), "STRAMAPAREA01" + std::string(19, '\0'));
}

TEST(GdgRebuild, MoreImagesOrEntriesThanTheTablesHoldStopBeforeWriting) {
  {
    // 501 TGA files in one entry pass the 500-image limit; the error comes before anything is
    // written.
    GdgRebuildRun r;
    r.folder("0000 BIG");
    for (int i = 0; i < 501; ++i) r.file("0000 BIG/Img" + std::to_string(1000 + i) + "-0.tga", toolTga(0, 0, ""));
    r.run();
    EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (GDGRebuild): out of bounds: folder 0000 BIG holds 501 TGA "
                                                      "files, can handle only 500 images per entry max. Operation "
                                                      "stopped."});
    EXPECT_FALSE(std::filesystem::exists(r.target));
  }
  {
    // 1501 folders pass the 1500-entry limit, which is checked before the save dialog.
    GdgRebuildRun r;
    for (int i = 0; i < 1501; ++i) r.folder(std::to_string(10000 + i));
    r.run();
    EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (GDGRebuild): out of bounds: can handle only 1500 entries max."});
    EXPECT_EQ(r.ui.dialogs.size(), 1u);
  }
}

// A 2 x 2 image needs 18 + 8 = 26 bytes, but the file holds 18 + 2 = 20; the existing target keeps
// its old bytes.
TEST(GdgRebuild, ATgaFileWithShortPixelDataStopsTheRebuildAndSaysSo) {
  GdgRebuildRun r;
  r.folder("0000 A");
  r.file("0000 A/Img000-0.tga", toolTga(2, 2, le16(1)));
  writeFile(r.target, "old");
  r.run();
  EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (GDGRebuild): file 0000 A/Img000-0.tga is too short for its "
                                                    "pixel data: 26 bytes expected, but 20 found. Operation stopped."});
  EXPECT_EQ(readFile(r.target), "old");
}

namespace {

// The tool calls progressStart once the listing is taken, so sabotage changes the files between
// the listing and the reading.
struct SabotagingUi : ScopedScriptedUi {
  std::function<void()> sabotage;
  void progressStart(int32_t maximum, const std::string& caption, bool cancellable) override {
    ScopedScriptedUi::progressStart(maximum, caption, cancellable);
    if (sabotage) sabotage();
  }
};

}  // namespace

// If B's folder goes after the listing, the run stops with "file not found" and the old archive
// stays; if B's file is replaced by a 2 x 1 image, the archive holds the new image whole. The
// count of 2 items in the temporary folder shows no leftover files either way.
TEST(GdgRebuild, EachFileIsReadOnceSoOneChangedAfterTheListingIsTakenAsItIsThen) {
  for (bool vanish : {true, false}) {
    TempDir dir;
    const std::string in = dir.file("in");
    std::filesystem::create_directories(in + "/0000 A");
    std::filesystem::create_directories(in + "/0001 B");
    writeFile(in + "/0000 A/Img000-9.tga", toolTga(1, 1, le16(1)));
    writeFile(in + "/0001 B/Img000-9.tga", toolTga(1, 1, le16(2)));
    writeFile(dir.file("out.gdg"), "old");
    SabotagingUi ui;
    ui.sabotage = [&] {
      const std::string victim = in + "/0001 B/Img000-9.tga";
      if (vanish) {
        std::filesystem::remove_all(in + "/0001 B");
      } else {
        writeFile(victim, toolTga(2, 1, le16(2) + le16(3)));
      }
    };
    ui.pathAnswers = {in, dir.file("out.gdg")};
    GDGRebuild("GDG", true);
    EXPECT_EQ(ui.progress.back(), "close");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    if (vanish) {
      EXPECT_EQ(ui.messages, std::vector<std::string>{"Error (GDGRebuild): 0001 B/Img000-9.tga: file not found. "
                                                      "Operation stopped."});
      EXPECT_EQ(readFile(dir.file("out.gdg")), "old");
    } else {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(readFile(dir.file("out.gdg")),
                gdgArchive({{"A", 9, {{1, 1, le16(1)}}}, {"B", 9, {{2, 1, le16(2) + le16(3)}}}}));
    }
  }
}

// 65535 * 65535 * 2 = 8,589,672,450 bytes of pixels pass the 2147483647 an int32 offset can reach,
// so the run stops and makes no archive.
TEST(GdgRebuild, ImagesBeyondWhatInt32OffsetsAddressStopTheRebuild) {
  GdgRebuildRun r;
  r.folder("0000 HUGE");
  // A sparse file: a 65535 x 65535 image costs no disk space.
  const std::string huge = r.in + "/0000 HUGE/Img000-0.tga";
  writeFile(huge, toolTga(65535, 65535, ""));
  std::filesystem::resize_file(huge, 18 + uint64_t(65535) * 65535 * 2);
  r.run();
  EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (GDGRebuild): the images need more than 2147483647 bytes, "
                                                    "more than one archive can hold. Operation stopped."});
  EXPECT_FALSE(std::filesystem::exists(r.target));
}

// Removing the output folder during the write must give one error naming the file and its cause,
// close the progress, and leave the folder removed.
TEST(GdgRebuild, AnArchiveThatCannotBeWrittenIsReported) {
  TempDir dir;
  const std::string in = dir.file("in"), out = dir.file("out");
  std::filesystem::create_directories(in + "/0000 A");
  std::filesystem::create_directory(out);
  writeFile(in + "/0000 A/Img000-9.tga", toolTga(2, 3, sixPixels(0x100)));
  // The folder the archive was to go to goes while it is written.
  SabotagingUi ui;
  ui.sabotage = [&] { std::filesystem::remove_all(out); };
  ui.pathAnswers = {in, out + "/new GDG"};
  GDGRebuild("GDG", true);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].starts_with("Error (GDGRebuild): cannot write file new GDG: ")) << ui.messages[0];
  EXPECT_TRUE(ui.messages[0].ends_with(". Operation stopped.")) << ui.messages[0];
  EXPECT_EQ(ui.progress.back(), "close");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The archive is begun while the files are read only when the listing alone
// shows no problem, and then written whole.
TEST(GdgRebuild, TheArchiveIsBegunOnlyWhenTheListingLetsItBeWritten) {
  // Crowded adds 501 empty TGA files, 502 in all, so the listing already passes the 500 limit.
  // Then no ".new GDG.saving-" file may exist when the progress starts, and no archive is written;
  // otherwise the file is begun and the archive made.
  for (bool crowded : {false, true}) {
    TempDir dir;
    const std::string in = dir.file("in");
    std::filesystem::create_directories(in + "/0000 A");
    writeFile(in + "/0000 A/Img000-9.tga", toolTga(2, 3, sixPixels(0x100)));
    for (int i = 0; crowded && i < 501; ++i) writeFile(in + "/0000 A/Img" + std::to_string(1000 + i) + "-9.tga", "");
    bool begun = false;
    SabotagingUi ui;
    ui.sabotage = [&] {
      for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
        begun = begun || item.path().filename().string().rfind(".new GDG.saving-", 0) == 0;
      }
    };
    ui.pathAnswers = {in, dir.file("new GDG")};
    GDGRebuild("GDG", true);
    SCOPED_TRACE(crowded ? "crowded" : "usable");
    EXPECT_EQ(begun, !crowded);
    EXPECT_EQ(std::filesystem::exists(dir.file("new GDG")), !crowded);
    EXPECT_EQ(ui.messages.size(), crowded ? 1u : 0u);
  }
}
