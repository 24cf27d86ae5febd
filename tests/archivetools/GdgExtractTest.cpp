/*
 * Tests of GDGExtract, each writing archive bytes into a temporary folder, answering the archive
 * dialog and then the output-folder dialog through the scripted UI, and comparing the messages,
 * dialogs, progress steps and the tree left in the output folder. GdgExtractRun holds the folder,
 * both paths and the UI, and its constructor writes the bytes and makes the output folder before
 * any run. The cases cover how entry folders and image files are named, the header checks that
 * stop a run before the folder dialog, and what a run keeps or removes when writes fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

struct GdgExtractRun {
  TempDir dir;
  // dir is declared first, so it is built before these default initializers call dir.file on it.
  std::string archive = dir.file("ScrnGadg.gdg");
  std::string out = dir.file("out");
  ScopedScriptedUi ui;

  explicit GdgExtractRun(const std::string& bytes) {
    writeFile(archive, bytes);
    std::filesystem::create_directory(out);
  }
  void run(bool withIndex = true) {
    // The dialogs take these answers in order: the archive first, then the output folder.
    ui.pathAnswers = {archive, out};
    GDGExtract("GDG", withIndex);
  }
  // Maps each path under the output folder to its contents, with "<folder>" standing for a folder,
  // so one comparison checks names, nesting and bytes.
  std::map<std::string, std::string> files() const { return folderTree(out); }
};

// Different seeds give different pixels, so a comparison shows which image landed in which file.
GdgImage image(int w, int h, uint16_t seed) { return {w, h, pixelBytes(size_t(w * h), seed)}; }

// run is the repeated name as the message shows it, and folder is the repeat's folder as it stands
// on disk.
std::string doubleWarning(const std::string& run, const std::string& folder) {
  return "Warning (GDGExtract): double identical entry name: " + run + ". Additional entry will be stored as folder " +
         folder +
         ". Keep this naming as it is - this will assure correct sorting on repacking the file. On repacking only the "
         "first word before the space char will be used for the entry name. Doubled entry names are allowed as long "
         "as the entries have different 'Type-codes'.";
}

}  // namespace

// With the index, an entry's folder is its four-digit number, a space and its name, and each image
// is ImgNNN-T.tga with T the entry's type code: SEMAP, entry 0 of type 9, gives "0000
// SEMAP/Img000-9.tga". The progress counts one step per entry, from 0.
TEST(GdgExtract, FoldersAndTgaFilesOfAWellFormedArchive) {
  const GdgEntry semap{"SEMAP", 9, {image(3, 2, 1), image(3, 2, 2), image(4, 1, 3)}};
  const GdgEntry destrat{"DESTRATMAP01", 0, {image(5, 5, 4)}};
  GdgExtractRun r(gdgArchive({semap, destrat}));
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  ASSERT_EQ(r.ui.dialogs.size(), 2u);
  EXPECT_EQ(r.ui.dialogs[0].title, "Select a WaR/TLD/LSA *.GDG file for Input");
  EXPECT_EQ(r.ui.dialogs[0].filter, "special/GDG;any file");
  EXPECT_EQ(r.ui.dialogKinds[1], "folder");
  EXPECT_EQ(r.ui.dialogs[1].title, "Select Folder for Output");
  EXPECT_EQ(r.ui.progress, (std::vector<std::string>{"start 2 Extract GDG 0", "go 0", "go 1", "close"}));
  const std::map<std::string, std::string> expected{
      {"0000 SEMAP", "<folder>"},
      {"0000 SEMAP/Img000-9.tga", toolTga(3, 2, semap.images[0].pixels)},
      {"0000 SEMAP/Img001-9.tga", toolTga(3, 2, semap.images[1].pixels)},
      {"0000 SEMAP/Img002-9.tga", toolTga(4, 1, semap.images[2].pixels)},
      {"0001 DESTRATMAP01", "<folder>"},
      {"0001 DESTRATMAP01/Img000-0.tga", toolTga(5, 5, destrat.images[0].pixels)},
  };
  EXPECT_EQ(r.files(), expected);
}

// A repeat takes numbers from 2 on, and an empty name between repeats does not end the run ({A,
// "", A} gives "A 2"), but another name does ({A, B, A} gives plain "A"). A space is written as
// %20 in the folder but not in the warning.
TEST(GdgExtract, RepeatedNamesGetRepeatNumbersAndAWarning) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> folders;
    std::vector<std::string> warnings;
  } cases[] = {
      // The warning names each repeat's folder as it stands on disk.
      {{"A", "A", "A"},
       {"0000 A", "0001 A 2", "0002 A 3"},
       {doubleWarning("A", "0001 A 2"), doubleWarning("A", "0002 A 3")}},
      {{"A", "", "A"}, {"0000 A", "0001 ", "0002 A 2"}, {doubleWarning("A", "0002 A 2")}},
      {{"A B", "A B"}, {"0000 A%20B", "0001 A%20B 2"}, {doubleWarning("A B", "0001 A%20B 2")}},
      {{"Stra\xDF" "e", "Stra\xDF" "e"}, {"0000 Straße", "0001 Straße 2"}, {doubleWarning("Straße", "0001 Straße 2")}},
      {{"A", "B", "A"}, {"0000 A", "0001 B", "0002 A"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<GdgEntry> entries;
    for (const auto& name : c.names) entries.push_back({name, 9, {image(1, 1, 1)}});
    GdgExtractRun r(gdgArchive(entries));
    r.run();
    EXPECT_EQ(r.ui.messages, c.warnings);
    std::vector<std::string> folders;
    // Only the folders are compared here; the image files are left out.
    for (const auto& [path, contents] : r.files()) {
      if (contents == "<folder>") folders.push_back(path);
    }
    EXPECT_EQ(folders, c.folders);
  }
}

// The patched field lies at 12 header bytes, plus 44 for each of the two entries before it, plus
// 40 within the entry. An entry whose type code is not 0 gets an empty TypeCode file named in hex
// (13 gives D), even when it holds no images or its table offset is 0.
TEST(GdgExtract, EntriesWithoutImagesGetEmptyFoldersThatKeepTheirTypeCode) {
  std::string bytes = gdgArchive({{"NONE", 0, {}}, {"TABS", 13, {}}, {"ZERO", 9, {image(1, 1, 1)}}});
  // Entry ZERO: an image count of 1 but a table offset of 0.
  bytes.replace(12 + 44 * 2 + 40, 4, le32(0));
  GdgExtractRun r(bytes);
  r.run();
  const std::map<std::string, std::string> expected{
      {"0000 NONE", "<folder>"},
      {"0001 TABS", "<folder>"},
      {"0001 TABS/TypeCode-D", ""},
      {"0002 ZERO", "<folder>"},
      {"0002 ZERO/TypeCode-9", ""},
  };
  EXPECT_EQ(r.files(), expected);
}

// Without the index a folder is named by the entry alone, so the nameless entry gets neither
// folder nor files.
TEST(GdgExtract, WithoutIndexNamelessEntriesAreLeftOut) {
  GdgExtractRun r(gdgArchive({{"A", 9, {image(1, 1, 1)}}, {"", 9, {image(1, 1, 2)}}}));
  r.run(false);
  EXPECT_EQ(r.files(), (std::map<std::string, std::string>{{"A", "<folder>"}, {"A/Img000-9.tga", toolTga(1, 1, le16(977))}}));
}

// The header is 12 bytes, with the entry count at byte 8. A count of 0, -1 or 1501 is refused with
// one message, so 1 to 1500 pass. A magic other than the expected one only warns, as "GA" shows
// before its EOF error.
TEST(GdgExtract, HeaderMessages) {
  const std::string kCount = "Error (GDGExtract): ScrnGadg.gdg: out of bounds: can handle only 1500 entries max.";
  const std::string good = gdgArchive({{"A", 9, {image(1, 1, 1)}}});
  struct Case {
    std::string bytes;
    std::vector<std::string> messages;
  } cases[] = {
      {"", {"Error (GDGExtract): empty file ScrnGadg.gdg"}},
      {"GADG", {"Error (GDGExtract): ScrnGadg.gdg: unexpected EOF in file header."}},
      {good.substr(0, 8), {"Error (GDGExtract): ScrnGadg.gdg: unexpected EOF in file header."}},
      {"GA",
       {"Warning (GDGExtract): ScrnGadg.gdg: file format may be wrong, header found: GA",
        "Error (GDGExtract): ScrnGadg.gdg: unexpected EOF in file header."}},
      {"GADG" + le32(1) + le32(0), {kCount}},
      {"GADG" + le32(1) + le32(-1), {kCount}},
      {"GADG" + le32(1) + le32(1501), {kCount}},
  };
  for (const auto& c : cases) {
    GdgExtractRun r(c.bytes);
    // Only the archive is answered, since each of these runs stops before the folder dialog.
    r.ui.pathAnswers = {r.archive};
    GDGExtract("GDG", true);
    EXPECT_EQ(r.ui.messages, c.messages);
    EXPECT_EQ(r.ui.dialogs.size(), 1u);  // no folder dialog
    EXPECT_TRUE(r.files().empty());
  }
}

// A wrong magic is warned about and the run goes on: one folder and its one image.
TEST(GdgExtract, MagicMismatchWarnsAndGoesOn) {
  std::string bytes = gdgArchive({{"A", 9, {image(2, 2, 1)}}});
  bytes.replace(0, 4, "GDGA");
  GdgExtractRun r(bytes);
  r.run();
  EXPECT_EQ(r.ui.messages,
            std::vector<std::string>{
                "Warning (GDGExtract): ScrnGadg.gdg: file format may be wrong, header found: GDGA"});
  EXPECT_EQ(r.files().size(), 2u);
}

// The largest count allowed: the entries keep their defaults, and the 1500 files and the folder
// "1499 " show that each one gets a single empty-named folder and nothing more.
TEST(GdgExtract, FifteenHundredEntriesAreAccepted) {
  std::vector<GdgEntry> entries(1500);
  GdgExtractRun r(gdgArchive(entries));
  r.run();
  EXPECT_TRUE(r.ui.messages.empty());
  EXPECT_EQ(r.files().size(), 1500u);
  EXPECT_EQ(r.files().count("1499 "), 1u);
}

TEST(GdgExtract, CancelledDialogsCreateNothing) {
  // The first run cancels the archive dialog, the second the folder dialog; neither may start the
  // progress or write anything.
  GdgExtractRun r(gdgArchive({{"A", 9, {image(1, 1, 1)}}}));
  r.ui.pathAnswers = {std::nullopt};
  GDGExtract("GDG", true);
  r.ui.pathAnswers = {r.archive, std::nullopt};
  GDGExtract("GDG", true);
  EXPECT_TRUE(r.ui.messages.empty());
  EXPECT_TRUE(r.ui.progress.empty());
  EXPECT_TRUE(r.files().empty());
}

// A zero width or height leaves no pixel bytes, so each file is the TGA header alone.
TEST(GdgExtract, WidthOrHeightZeroGivesTheHeaderAlone) {
  GdgExtractRun r(gdgArchive({{"A", 5, {image(0, 4, 1), image(4, 0, 1)}}}));
  r.run();
  EXPECT_EQ(r.files().at("0000 A/Img000-5.tga"), toolTga(0, 4, ""));
  EXPECT_EQ(r.files().at("0000 A/Img001-5.tga"), toolTga(4, 0, ""));
}

// Failures are counted by entry: C counts as failed although its first image is written. The
// message names the first thing that failed, here A's folder.
TEST(GdgExtract, FailuresAreCountedByEntryOfTheEntriesTheArchiveHolds) {
  // Entry 0's folder is blocked by a file, entry 2 loses one of its two
  // images to a folder in the way; entry 1 is written whole.
  GdgExtractRun r(gdgArchive({{"A", 9, {image(1, 1, 1), image(1, 1, 2)}},
                              {"B", 9, {image(1, 1, 3)}},
                              {"C", 9, {image(1, 1, 4), image(1, 1, 5)}}}));
  writeFile(r.out + "/0000 A", "in the way");
  std::filesystem::create_directories(r.out + "/0002 C/Img001-9.tga/keep");
  r.run();
  ASSERT_EQ(r.ui.messages.size(), 1u);
  EXPECT_TRUE(r.ui.messages[0].starts_with(
      "Error (GDGExtract): ScrnGadg.gdg: 2 of 3 entries could not be written; the first: 0000 A ("))
      << r.ui.messages[0];
  const auto files = r.files();
  EXPECT_EQ(files.count("0001 B/Img000-9.tga"), 1u);
  EXPECT_EQ(files.count("0002 C/Img000-9.tga"), 1u);
}

// A full disk: the folders the run made for entries it could not write go
// again, unless something got into them; a folder that was there before the
// run, and one made for an entry without images, stay.
TEST(GdgExtract, FoldersMadeForEntriesThatCouldNotBeWrittenGoAgain) {
  // Under the 40-byte limit, a 1 x 1 TGA (18 + 2 = 20 bytes) fits and a 4 x 4 one (18 + 32 = 50)
  // does not, so E0 to E11 all fail and NONE, with no images, is the one success.
  std::vector<GdgEntry> entries;
  for (int i = 0; i < 12; ++i) entries.push_back({"E" + std::to_string(i), 9, {image(4, 4, uint16_t(i))}});
  // Its first image fits, its second does not.
  entries[5].images.insert(entries[5].images.begin(), image(1, 1, 99));
  entries.push_back({"NONE", 0, {}});
  GdgExtractRun r(gdgArchive(entries));
  // E7's folder is made before the run, so it must outlast the cleanup of the run's own folders.
  std::filesystem::create_directory(r.out + "/0007 E7");
  {
    // A TGA file of 1 x 1 pixels (20 bytes) can be written, one of 4 x 4 (50) cannot.
    ScopedFileSizeLimit full(40);
    r.run();
  }
  ASSERT_EQ(r.ui.messages.size(), 1u);
  EXPECT_TRUE(r.ui.messages[0].starts_with(
      "Error (GDGExtract): ScrnGadg.gdg: 12 of 13 entries could not be written; the first: 0000 E0/Img000-9.tga ("))
      << r.ui.messages[0];
  // E5 keeps its folder because its first image was written; every other folder made for a failed
  // entry is gone.
  EXPECT_EQ(r.files(), (std::map<std::string, std::string>{{"0005 E5", "<folder>"},
                                                           {"0005 E5/Img000-9.tga", toolTga(1, 1, pixelBytes(1, 99))},
                                                           {"0007 E7", "<folder>"},
                                                           {"0012 NONE", "<folder>"}}));
}

// After a first run, a backdated ".name.saving-..." file is put beside each image file; a second
// run must remove them all and leave the same tree with no message.
TEST(GdgExtract, ARunRemovesWhatAKilledRunLeftOfItsFiles) {
  GdgExtractRun r(gdgArchive({{"SEMAP", 9, {image(3, 2, 1), image(4, 1, 3)}}, {"SENAME", 0, {image(2, 2, 2)}}}));
  r.run();
  auto expected = r.files();
  for (const auto& [path, bytes] : std::map<std::string, std::string>(expected)) {
    if (bytes == "<folder>") continue;
    const std::filesystem::path p(path);
    writeHourOldFile(r.out + "/" + (p.parent_path() / ("." + p.filename().string() + ".saving-Ab3dE5gH")).string(),
                     "half");
  }
  r.run();
  EXPECT_EQ(r.ui.messages.size(), 0u);
  EXPECT_EQ(r.files(), expected);
}
