/*
 * Tests CC4ImagesToTGA, which extracts a .pix archive into one TGA file per index entry. Each test
 * builds an archive with pixArchive, writes it to a temporary folder and answers the open and
 * folder dialogs through the scripted UI. It then compares the files in the output folder, and the
 * recorded messages and progress steps, with what is expected. Cases cover the TGA header written,
 * row order, entry names, header magic, count limits, cancelled dialogs, failed writes and
 * leftover temporary files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// One archive file and an empty output folder in a temp dir; run() answers the open dialog with
// the archive and the folder dialog with out.
struct PixExtractRun {
  TempDir dir;
  std::string archive = dir.file("CCImages.pix");
  std::string out = dir.file("out");
  ScopedScriptedUi ui;

  explicit PixExtractRun(const std::string& bytes) {
    writeFile(archive, bytes);
    std::filesystem::create_directory(out);
  }
  void run(bool bottomUp = false) {
    ui.pathAnswers = {archive, out};
    CC4ImagesToTGA(bottomUp, "pix");
  }
  std::map<std::string, std::string> files() const { return folderTree(out); }
};

}  // namespace

TEST(PixExtract, DialogsProgressAndOneFilePerEntry) {
  const auto images = sortedPixImages(3);
  PixExtractRun r(pixArchive(images));
  r.run();
  ASSERT_EQ(r.ui.dialogs.size(), 2u);
  EXPECT_EQ(r.ui.dialogKinds[0], "open");
  EXPECT_EQ(r.ui.dialogs[0].title, "Select a CCImages.pix-file for Input");
  EXPECT_EQ(r.ui.dialogs[0].filter, "special/PIX;any file");
  EXPECT_EQ(r.ui.dialogKinds[1], "folder");
  EXPECT_EQ(r.ui.dialogs[1].title, "Select Folder for new Files");
  EXPECT_EQ(r.ui.dialogs[1].filter, "special/folder");
  EXPECT_TRUE(r.ui.messages.empty());
  // A start step that names the count, one "go" per entry, then close.
  EXPECT_EQ(r.ui.progress, (std::vector<std::string>{"start 3 CC4/5-Images to TGA 0", "go 0", "go 1", "go 2", "close"}));
  std::map<std::string, std::string> expected;
  for (const auto& im : images) expected[im.name + ".tga"] = toolTga(uint16_t(im.width), uint16_t(im.height), im.pixels);
  EXPECT_EQ(r.files(), expected);
}

TEST(PixExtract, TgaHeaderAndPixelsAsWritten) {
  PixImage big{"BIG", 640, 480, pixelBytes(640 * 480, 3)};
  PixImage small{"SMALL", 3, 2, le16(1) + le16(2) + le16(3) + le16(4) + le16(5) + le16(6)};
  PixImage empty{"WIDTH0", 0, 7, ""};
  PixExtractRun r(pixArchive({big, small, empty}));
  r.run();
  const auto files = r.files();
  const std::string bigTga = files.at("BIG.tga");
  // 18-byte header: image type 2 at byte 2; width 640 (0x0280) and height 480 (0x01E0),
  // little-endian, at bytes 12 and 14; 16 bits per pixel at byte 16; descriptor 0x21 at byte 17
  // (top-left origin, one attribute bit).
  EXPECT_EQ(bigTga.substr(0, 18), std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x02\xE0\x01\x10\x21", 18));
  EXPECT_EQ(bigTga.size(), 18u + 640 * 480 * 2);
  EXPECT_EQ(bigTga.substr(18), big.pixels);
  const std::string smallTga = files.at("SMALL.tga");
  ASSERT_EQ(smallTga.size(), 30u);
  EXPECT_EQ(smallTga.substr(18), std::string("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00", 12));
  // A zero-width entry yields a header with no pixels.
  EXPECT_EQ(files.at("WIDTH0.tga").size(), 18u);
}

TEST(PixExtract, BottomUpTurnsTheRowsAndSaysSoInTheHeader) {
  PixImage im{"ROWS", 3, 2, le16(1) + le16(2) + le16(3) + le16(4) + le16(5) + le16(6)};
  PixExtractRun r(pixArchive({im}));
  r.run(true);
  const std::string tga = r.files().at("ROWS.tga");
  // The top-origin bit 0x20 is cleared, and the second row comes first.
  EXPECT_EQ(uint8_t(tga[17]), 0x01);
  EXPECT_EQ(tga.substr(18), le16(4) + le16(5) + le16(6) + le16(1) + le16(2) + le16(3));
}

TEST(PixExtract, NamesFromTheirFields) {
  std::string full(32, 'N');
  // A NUL inside the field is dropped, not taken as the end of the name.
  std::string gap = std::string("AB\0CD", 5);
  PixExtractRun r(pixArchive({{gap, 1, 1, le16(1)}, {full, 1, 1, le16(2)}}));
  r.run();
  const auto files = r.files();
  EXPECT_EQ(files.count("ABCD.tga"), 1u);
  // A name filling all 32 bytes has no NUL and is kept whole.
  EXPECT_EQ(files.count(full + ".tga"), 1u);
}

TEST(PixExtract, MagicMismatchWarnsAndGoesOn) {
  std::string bytes = pixArchive(sortedPixImages(2));
  // Only the first four bytes change; a wrong magic gives a warning and extraction goes on.
  bytes.replace(0, 4, "PIXX");
  PixExtractRun r(bytes);
  r.run();
  EXPECT_EQ(r.ui.messages,
            std::vector<std::string>{
                "Warning (CC4ImagesToTGA): CCImages.pix: file format may be wrong, header found: PIXX"});
  EXPECT_EQ(r.files().size(), 2u);
}

TEST(PixExtract, CountLimits) {
  // Zero, negative and above-1500 counts are all refused before any progress step or file.
  for (int32_t count : {0, -1, 1501, 100000}) {
    std::string bytes = pixArchive(sortedPixImages(2));
    bytes.replace(8, 4, le32(count));
    PixExtractRun r(bytes);
    r.run();
    EXPECT_EQ(r.ui.messages,
              std::vector<std::string>{
                  "Error (CC4ImagesToTGA): CCImages.pix: out of bounds: can handle only 1500 entries max."})
        << count;
    EXPECT_TRUE(r.ui.progress.empty());
    EXPECT_TRUE(r.files().empty());
  }
}

TEST(PixExtract, FifteenHundredEntriesAreAccepted) {
  std::vector<PixImage> images;
  // Empty entries keep the archive small; 1502 progress steps = start, 1500 go, close.
  for (int i = 0; i < 1500; ++i) images.push_back({"E" + std::to_string(10000 + i), 0, 0, ""});
  PixExtractRun r(pixArchive(images));
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  EXPECT_EQ(r.files().size(), 1500u);
  EXPECT_EQ(r.ui.progress.size(), 1502u);
}

TEST(PixExtract, CancelledDialogsWriteNothing) {
  PixExtractRun r(pixArchive(sortedPixImages(2)));
  // The first call cancels at the open dialog and the second at the folder dialog, three dialogs
  // in total.
  r.ui.pathAnswers = {std::nullopt};
  CC4ImagesToTGA(false, "pix");
  r.ui.pathAnswers = {r.archive, std::nullopt};
  CC4ImagesToTGA(false, "pix");
  EXPECT_TRUE(r.ui.messages.empty());
  EXPECT_TRUE(r.files().empty());
  EXPECT_EQ(r.ui.dialogs.size(), 3u);
}

TEST(PixExtract, AFileThatCannotBeWrittenIsReportedOnceAndTheRestAreWritten) {
  const auto images = sortedPixImages(3);
  PixExtractRun r(pixArchive(images));
  // A folder where the second file should go cannot be replaced by a file.
  std::filesystem::create_directory(r.out + "/" + images[1].name + ".tga");
  writeFile(r.out + "/" + images[1].name + ".tga/keep", "x");
  r.run();
  ASSERT_EQ(r.ui.messages.size(), 1u);
  // One summary message counts the failures and names the first, with its reason in parentheses.
  EXPECT_TRUE(r.ui.messages[0].starts_with("Error (CC4ImagesToTGA): CCImages.pix: 1 of 3 entries could not be "
                                           "written; the first: " + images[1].name + ".tga ("))
      << r.ui.messages[0];
  const auto files = r.files();
  EXPECT_EQ(files.count(images[0].name + ".tga"), 1u);
  EXPECT_EQ(files.count(images[2].name + ".tga"), 1u);
}

TEST(PixExtract, ARunRemovesWhatAKilledRunLeftOfItsFiles) {
  PixExtractRun r(pixArchive(sortedPixImages(3)));
  r.run();
  auto expected = r.files();
  // Hour-old temporary files named like this run's own ("." + target name + ".saving-" + suffix),
  // as a killed run would leave them.
  for (const auto& [name, bytes] : std::map<std::string, std::string>(expected))
    writeHourOldFile(r.out + "/." + name + ".saving-Ab3dE5gH", "half");
  // Not a file of this run: it stays.
  writeHourOldFile(r.out + "/.OTHER.tga.saving-Ab3dE5gH", "half");
  // The file with no matching target is kept, so it must be in the expected tree.
  expected[".OTHER.tga.saving-Ab3dE5gH"] = "half";
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  EXPECT_EQ(r.files(), expected);
}
