/*
 * Tests the folder-to-archive build of TGAtoCCImagesOrTex against a scripted UI that answers its
 * folder and save dialogs and records dialogs, progress and messages. Each test fills a temporary
 * input folder with TGA files, runs the build and reads back the archive. The archive is a 12-byte
 * header with the entry count at bytes 8..11, then one 48-byte index entry per image (32-byte
 * name, then width, height, byte size and offset, each little-endian 32-bit), then the pixel data
 * in name order. Failure tests check the exact message, and that an existing target keeps its old
 * bytes or that no target appears. SabotagingUi changes files while the archive is being written,
 * to show that each input is read only once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Sixteen small images; the golden archive holds them under the names
// img00 ... img15 (tests/fixtures/archivetools/sixteen-images.pix).
std::string goldenPixels(int i) {
  // Width cycles 1..4 and height 1..3, so the sixteen images differ in size. Each pixel value
  // i*256+k is distinct within and across images, so any misplaced byte changes the archive.
  // Example: i=11 gives 4x3 = 12 pixels, 24 bytes.
  const int w = i % 4 + 1, h = i % 3 + 1;
  std::string p;
  for (int k = 0; k < w * h; ++k) p += le16(uint16_t(i * 256 + k));
  return p;
}

void writeGoldenInputs(const std::string& folder) {
  // Written from img15 down to img00, so creation order is the reverse of name order; the build
  // must sort by name to match the golden file.
  for (int i = 15; i >= 0; --i) {
    // The two-digit number keeps every name the same length, so that byte-wise sorting matches
    // numeric order.
    const std::string name = std::string("img") + char('0' + i / 10) + char('0' + i % 10) + ".tga";
    writeFile(folder + "/" + name, toolTga(uint16_t(i % 4 + 1), uint16_t(i % 3 + 1), goldenPixels(i)));
  }
}

// Fixture for one build: a temp dir with an empty "in" folder, a target path equal to the save
// dialog's suggested name, and the folder the tool remembers between runs.
struct PixBuildRun {
  TempDir dir;
  std::string in = dir.file("in");
  std::string target = dir.file("new CCImages.pix");
  std::string lastFolder;
  ScopedScriptedUi ui;

  PixBuildRun() { std::filesystem::create_directory(in); }
  // n plain 1x1 images named f00 ... so that a folder has enough files.
  void fill(int n, int from = 0) {
    // Names start at f100 so they all have four characters. Upper-case names and names starting
    // a..e sort before them, and x or w names after, which places test-specific files at known
    // entries.
    for (int i = from; i < from + n; ++i) {
      writeFile(in + "/f" + std::to_string(100 + i) + ".tga", toolTga(1, 1, le16(uint16_t(i))));
    }
  }
  void run() {
    // The first answer goes to the folder dialog and the second to the save dialog; lastFolder is
    // passed by reference and updated by the tool.
    ui.pathAnswers = {in, target};
    TGAtoCCImagesOrTex("CCImages.pix", lastFolder);
  }
  bool targetExists() const { return std::filesystem::exists(target); }
  // Entry i of the built archive: name field, then width, height, size, offset.
  std::string entry(int i) const { return readFile(target).substr(12 + 48 * size_t(i), 48); }
};

}  // namespace

TEST(PixBuild, GoldenArchiveOfSixteenFiles) {
  PixBuildRun r;
  writeGoldenInputs(r.in);
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  const std::string golden = readFile(std::string(TORVEK_TEST_DATA_DIR) + "/archivetools/sixteen-images.pix");
  // 936 = 780 bytes of header and index (12 + 16 × 48) plus 156 bytes of pixels: the 78 pixels of
  // the sixteen images at 2 bytes each.
  ASSERT_EQ(golden.size(), 936u);
  EXPECT_EQ(readFile(r.target), golden);
  // Pixel data starts right after the index at 780; img00 is 1x1, so img01 starts 2 bytes later.
  EXPECT_EQ(r.entry(0).substr(44, 4), le32(780));
  EXPECT_EQ(r.entry(1).substr(44, 4), le32(780 + 2));
}

TEST(PixBuild, DialogsAndRememberedFolder) {
  PixBuildRun r;
  r.fill(16);
  r.run();
  ASSERT_EQ(r.ui.dialogs.size(), 2u);
  EXPECT_EQ(r.ui.dialogKinds[0], "folder");
  EXPECT_EQ(r.ui.dialogs[0].title, "Select WaR/TLD/LSA-CCImages.pix-Folder for Input");
  EXPECT_EQ(r.ui.dialogs[0].initialFolder, "");
  EXPECT_EQ(r.ui.dialogKinds[1], "save");
  EXPECT_EQ(r.ui.dialogs[1].title, "Create new File for Output");
  EXPECT_EQ(r.ui.dialogs[1].filter, "special/PIX;any file");
  EXPECT_EQ(r.ui.dialogs[1].suggestedName, "new CCImages.pix");
  // The prompt quotes the number of TGA files found in the folder.
  EXPECT_EQ(r.ui.dialogs[1].prompt, "enter name for the new file to re-build with 16 entries.");
  EXPECT_EQ(r.ui.dialogs[1].actionCaption, "Create");
  // The build shows no progress dialog.
  EXPECT_TRUE(r.ui.progress.empty());
  EXPECT_EQ(r.lastFolder, r.in);
  // The next run opens there, also after a run that stopped.
  r.ui.pathAnswers = {std::nullopt};
  TGAtoCCImagesOrTex("CCImages.pix", r.lastFolder);
  EXPECT_EQ(r.ui.dialogs[2].initialFolder, r.in);
}

TEST(PixBuild, CountsOnlyTgaFiles) {
  PixBuildRun r;
  r.fill(15);
  // A file named only ".tga", a ".tg" suffix, a text file and a subfolder are none of them
  // counted, leaving 15 of the 16 needed.
  writeFile(r.in + "/.tga", "x");
  writeFile(r.in + "/x.tg", "x");
  writeFile(r.in + "/readme.txt", "x");
  std::filesystem::create_directory(r.in + "/sub");
  r.run();
  EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (TGAtoCCImagesOrText): folder in must contain 16 or "
                                                    "more *.TGA files, but found: 15. Stopped."});
  // The folder is remembered even though the build stopped, and no save dialog opened.
  EXPECT_EQ(r.lastFolder, r.in);
  EXPECT_EQ(r.ui.dialogs.size(), 1u);
  // The extension check ignores case, so A.TgA brings the count to 16.
  writeFile(r.in + "/A.TgA", toolTga(1, 1, le16(7)));
  r.run();
  // No new message arrives: the second run builds.
  EXPECT_EQ(r.ui.messages.size(), 1u);
  const std::string bytes = readFile(r.target);
  EXPECT_EQ(bytes.substr(8, 4), le32(16));
  // The name field holds the file name without its extension, padded with NULs; "A" sorts before
  // "f100" and so is entry 0.
  EXPECT_EQ(r.entry(0).substr(0, 32), "A" + std::string(31, '\0'));
}

TEST(PixBuild, NotAFolder) {
  PixBuildRun r;
  writeFile(r.dir.file("plain"), "x");
  r.ui.pathAnswers = {r.dir.file("plain")};
  TGAtoCCImagesOrTex("CCImages.pix", r.lastFolder);
  EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (TGAtoCCImagesOrText): plain: not a folder. Please select "
                                                    "a directory/folder for input !"});
  // A path that is not a folder is not remembered, and the message names only its last component.
  EXPECT_EQ(r.lastFolder, "");
}

TEST(PixBuild, SortsByNameAndCopiesInThatOrder) {
  PixBuildRun r;
  r.fill(13);
  writeFile(r.in + "/b.tga", toolTga(1, 1, le16(0xBBBB)));
  // Written out of name order, each with a pixel value that marks it.
  writeFile(r.in + "/a.tga", toolTga(1, 1, le16(0xAAAA)));
  writeFile(r.in + "/c.tga", toolTga(1, 1, le16(0xCCCC)));
  r.run();
  const std::string bytes = readFile(r.target);
  EXPECT_EQ(r.entry(0).substr(0, 1), "a");
  EXPECT_EQ(r.entry(1).substr(0, 1), "b");
  EXPECT_EQ(r.entry(2).substr(0, 1), "c");
  // Offsets follow name order: a and b take 2 bytes each, so c is at 780 + 4 = 784.
  EXPECT_EQ(r.entry(2).substr(44, 4), le32(784));
  // 13 fillers plus 3 files make 16 entries, so the data starts at 780 with a, b, c first.
  EXPECT_EQ(bytes.substr(780, 6), le16(0xAAAA) + le16(0xBBBB) + le16(0xCCCC));
}

TEST(PixBuild, RefusesImagesThatAreNot16Bit) {
  struct Case {
    uint8_t imageType, bits;
    std::string text;
  } cases[] = {
      {2, 24, "is a 24-bit Uncompressed, True-color Image"},
      {10, 16, "is a 16-bit RLE-compressed, True-color Image"},
      {99, 16, "is a 16-bit unknown Image Type"},
  };
  for (const auto& c : cases) {
    PixBuildRun r;
    r.fill(16);
    TgaSpec t;
    t.width = 1;
    t.height = 1;
    t.pixels = "xyz";
    t.imageType = c.imageType;
    t.bitsPerPixel = c.bits;
    writeFile(r.in + "/p.tga", tgaBytes(t));
    writeFile(r.in + "/q.tga", tgaBytes(t));  // later in the walk: not named
    // An existing target must survive a refused build byte for byte.
    writeFile(r.target, "old");
    r.run();
    EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (TGAtoCCImagesOrText): one or more images are not in "
                                                      "16-bit encoded: file p.tga " + c.text + ". Operation stopped."});
    EXPECT_EQ(readFile(r.target), "old");
  }
}

TEST(PixBuild, AcceptsOtherUncompressed16BitFiles) {
  // Six 16-bit values for a 3x2 image, row by row from the top.
  const std::string pixels = le16(1) + le16(2) + le16(3) + le16(4) + le16(5) + le16(6);
  PixBuildRun r;
  r.fill(13);
  TgaSpec fifteen;
  fifteen.width = 3;
  fifteen.height = 2;
  // A 15-bit depth is accepted as 16-bit data.
  fifteen.bitsPerPixel = 15;
  fifteen.pixels = pixels;
  writeFile(r.in + "/x1.tga", tgaBytes(fifteen));
  TgaSpec bottomUp = fifteen;
  bottomUp.bitsPerPixel = 16;
  // Descriptor 0x00 puts the origin at the bottom, so the rows are stored reversed here and the
  // build must turn them back.
  bottomUp.descriptor = 0x00;
  bottomUp.pixels = reverseRows(pixels, 3, 2);
  writeFile(r.in + "/x2-up.tga", tgaBytes(bottomUp));
  TgaSpec mapped = fifteen;
  mapped.bitsPerPixel = 16;
  mapped.imageId = "12345";
  mapped.colorMapType = 1;
  mapped.colorMapLength = 4;
  mapped.colorMapEntrySize = 24;
  writeFile(r.in + "/x3-map.tga", tgaBytes(mapped));
  // 18 header bytes, 5 bytes of image ID and 4 × 3 bytes of colour map make 35 before the 12 pixel
  // bytes; the build must skip the ID and the map to reach the pixels.
  ASSERT_EQ(tgaBytes(mapped).size(), 35u + 12);
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  const std::string bytes = readFile(r.target);
  // All three files come out as the same top-down pixels at the end of the archive, because x1,
  // x2-up and x3-map sort after the f names.
  EXPECT_EQ(bytes.substr(bytes.size() - 36), pixels + pixels + pixels);
  // Entry 13, just after the 13 fillers, is x1: width 3, height 2.
  EXPECT_EQ(r.entry(13).substr(32, 8), le32(3) + le32(2));
}

TEST(PixBuild, NameFieldsAreCutOrFilledTo32Bytes) {
  PixBuildRun r;
  r.fill(14);
  const std::string exact(32, 'E');
  // 36 characters before the extension.
  const std::string longer = std::string(32, 'L') + "TAIL";
  writeFile(r.in + "/" + exact + ".tga", toolTga(1, 1, le16(1)));
  writeFile(r.in + "/" + longer + ".tga", toolTga(1, 1, le16(2)));
  r.run();
  // Upper case sorts before "f", so the E and L names are entries 0 and 1; a 32-character name
  // fills the field with no NUL.
  EXPECT_EQ(r.entry(0).substr(0, 32), exact);
  // Longer names are cut to their first 32 bytes.
  EXPECT_EQ(r.entry(1).substr(0, 32), std::string(32, 'L'));
}

TEST(PixBuild, CancelledSaveDialogWritesNothing) {
  PixBuildRun r;
  r.fill(16);
  r.ui.pathAnswers = {r.in, std::nullopt};
  TGAtoCCImagesOrTex("CCImages.pix", r.lastFolder);
  EXPECT_TRUE(r.ui.messages.empty());
  // 17 entries: the in folder and its 16 files, with no target and no temporary file.
  EXPECT_EQ(folderTree(r.dir.path()).size(), 17u);  // the folder and its files only
}

TEST(PixBuild, ATgaFileTooShortForItsHeaderOrItsPixelsStopsTheBuildBeforeTheOutputExists) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {std::string("\x00\x00\x02", 3), "file short.tga is too short for its header: 18 bytes expected, but 3 found."},
      {toolTga(4, 4, pixelBytes(15, 1)), "file short.tga is too short for its pixel data: 50 bytes expected, but 48 found."},
  };
  for (const auto& c : cases) {
    PixBuildRun r;
    r.fill(16);
    writeFile(r.in + "/short.tga", c.bytes);
    writeFile(r.target, "old");
    r.run();
    EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (TGAtoCCImagesOrText): " + c.text + " Operation stopped."});
    EXPECT_EQ(readFile(r.target), "old");
  }
}

TEST(PixBuild, WidthsAboveThe16BitSignRangeAreReadUnsigned) {
  PixBuildRun r;
  r.fill(15);
  // 40000 exceeds 32767, so a signed read of the 16-bit width would go negative.
  writeFile(r.in + "/wide.tga", toolTga(40000, 1, pixelBytes(40000, 9)));
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  // "wide" sorts after the f names and so is entry 15; its size is 40000 × 1 × 2 = 80000.
  EXPECT_EQ(r.entry(15).substr(32, 12), le32(40000) + le32(1) + le32(80000));
  EXPECT_EQ(readFile(r.target).substr(readFile(r.target).size() - 80000), pixelBytes(40000, 9));
}

namespace {

// Runs the sabotage once the archive is being written: the safe-save
// temporary file beside the target is there only then.
struct SabotagingUi : ScopedScriptedUi {
  std::string folder;
  std::function<void()> sabotage;
  // The tool calls this as it works. After the base behaviour, it looks in folder for a name
  // containing ".saving-" and runs the sabotage the first time one is seen.
  void yieldTurn() override {
    ScopedScriptedUi::yieldTurn();
    if (!sabotage) return;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      if (e.path().filename().string().find(".saving-") != std::string::npos) {
        // Moved out and cleared before the call, so that the sabotage runs only once even if it
        // leads to another yieldTurn. A moved-from std::function has an unspecified state, hence
        // the explicit nullptr.
        auto once = std::move(sabotage);
        sabotage = nullptr;
        once();
        return;
      }
    }
  }
};

}  // namespace

TEST(PixBuild, EachFileIsReadOnceSoOneChangedDuringTheBuildIsTakenAsItIsThen) {
  // Every file is read once, its header and pixels together: one changed
  // before it is read goes in as it is then, and the index matches it.
  struct Case {
    const char* what;
    // Changes f25.tga at the moment the sabotage fires.
    std::function<void(const std::string&)> act;
    std::string message;  // "" for a built archive
  } cases[] = {
      {"vanished", [](const std::string& f) { std::filesystem::remove(f); },
       "Error (TGAtoCCImagesOrText): f25.tga: file not found. Operation stopped."},
      {"shrunk", [](const std::string& f) { writeFile(f, toolTga(1, 1, "")); },
       "Error (TGAtoCCImagesOrText): file f25.tga is too short for its pixel data: 20 bytes expected, but 18 "
       "found. Operation stopped."},
      {"grew", [](const std::string& f) { writeFile(f, toolTga(2, 2, pixelBytes(4, 9))); }, ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string in = dir.file("in");
    std::filesystem::create_directory(in);
    // Files f10..f25: f25 sorts last, so it is read after writing has begun.
    for (int i = 0; i < 16; ++i) writeFile(in + "/f" + std::to_string(10 + i) + ".tga", toolTga(1, 1, le16(1)));
    writeFile(dir.file("out.pix"), "old");
    SabotagingUi ui;
    ui.folder = dir.path();
    // Applied to the last file once the temporary file beside out.pix exists.
    ui.sabotage = [&] { c.act(in + "/f25.tga"); };
    ui.pathAnswers = {in, dir.file("out.pix")};
    std::string last;
    TGAtoCCImagesOrTex("CCImages.pix", last);
    // Only "in" and out.pix remain in every case, so the temporary file is gone whether the build
    // succeeded or stopped.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.what;
      EXPECT_EQ(readFile(dir.file("out.pix")), "old") << c.what;
      continue;
    }
    EXPECT_TRUE(ui.messages.empty()) << c.what;
    std::vector<PixImage> images;
    // The reference archive: fifteen 1x1 entries, then f25 as it is after growing, 2x2 with its
    // new pixels.
    for (int i = 0; i < 15; ++i) images.push_back({"f" + std::to_string(10 + i), 1, 1, le16(1)});
    images.push_back({"f25", 2, 2, pixelBytes(4, 9)});
    EXPECT_EQ(readFile(dir.file("out.pix")), pixArchive(images)) << c.what;
  }
}

TEST(PixBuild, ImagesBeyondWhatInt32OffsetsAddressStopTheBuild) {
  PixBuildRun r;
  r.fill(15);
  // A sparse file: a 65535 x 65535 image costs no disk space.
  const std::string huge = r.in + "/huge.tga";
  writeFile(huge, toolTga(65535, 65535, ""));
  // 18 header bytes plus 65535 × 65535 × 2 = 8,589,672,450 pixel bytes, far past the 2,147,483,647
  // that a signed 32-bit offset reaches.
  std::filesystem::resize_file(huge, 18 + uint64_t(65535) * 65535 * 2);
  r.run();
  EXPECT_EQ(r.ui.messages, std::vector<std::string>{"Error (TGAtoCCImagesOrText): the images need more than 2147483647 "
                                                    "bytes, more than one archive can hold. Operation stopped."});
  // The size check happens before the target is created.
  EXPECT_FALSE(r.targetExists());
}

TEST(PixBuild, AnArchiveThatCannotBeWrittenIsReported) {
  PixBuildRun r;
  r.fill(16);
  const std::string out = r.dir.file("out");
  std::filesystem::create_directory(out);
  // The folder the archive was to go to goes while it is written.
  SabotagingUi ui;
  ui.folder = out;
  // Removing the output folder while the temporary file is in it makes the write fail partway.
  ui.sabotage = [&] { std::filesystem::remove_all(out); };
  ui.pathAnswers = {r.in, out + "/new.pix"};
  TGAtoCCImagesOrTex("CCImages.pix", r.lastFolder);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The system's reason sits between these two parts, so only the start and the end are fixed.
  EXPECT_TRUE(ui.messages[0].starts_with("Error (TGAtoCCImagesOrText): cannot write file new.pix: ")) << ui.messages[0];
  EXPECT_TRUE(ui.messages[0].ends_with(". Operation stopped.")) << ui.messages[0];
  // The tool does not recreate the removed folder.
  EXPECT_FALSE(std::filesystem::exists(out));
}
