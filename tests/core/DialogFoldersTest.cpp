/*
 * Checks which folder a file or folder dialog starts in and how answers are remembered in the
 * Settings. Each request gets a kind from its filter's file type, or from its title, and answers
 * are stored per kind and as the last answer of any kind. Start folders are chosen in this order:
 * the folder remembered for the kind, then the last answer of any kind, then the folder of a
 * recent file of that type, then the newest installation. A remembered folder counts only while it
 * exists on disk.
 */
#include "core/DialogFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Settings.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

class DialogFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from empty settings, so nothing remembered by another test decides a start folder
    // here.
    s.InitProperties();
    // The folders are created because a remembered folder that is missing on disk is skipped as a
    // start.
    for (const char* sub : {"cc5/Maps", "cc5/Data", "gadgets", "tga", "elsewhere"})
      std::filesystem::create_directories(dir.file(sub));
  }
  // Gives a path under the temporary directory without creating it, so names such as "gone" never
  // exist.
  std::string folder(const char* sub) { return dir.file(sub); }

  test::TempDir dir;
  Settings s;
};

FileDialogRequest openPix() {
  return {.title = "Select a CCImages.pix-file for Input", .filter = "special/PIX;any file"};
}
// Uses the same filter as the open request, so both have the kind "special/PIX" and share one
// remembered folder.
FileDialogRequest savePix() { return {.title = "Create new File for Output", .filter = "special/PIX;any file"}; }
FileDialogRequest openGdg() { return {.title = "Select a WaR/TLD/LSA *.GDG file for Input", .filter = "special/GDG;any file"}; }
// This request has no filter and the next one filters on "special/folder", yet as folder dialogs
// both are keyed by their titles and so are different kinds.
FileDialogRequest outputFolder() { return {.title = "Select Folder for Output"}; }
FileDialogRequest newFilesFolder() { return {.title = "Select Folder for new Files", .filter = "special/folder"}; }

}  // namespace

TEST_F(DialogFolders, KindIsTheFileTypeOrForFolderDialogsTheTitle) {
  EXPECT_EQ(dialogFolderKind(FileDialogKind::Open, openPix()), "special/PIX");
  EXPECT_EQ(dialogFolderKind(FileDialogKind::Save, savePix()), "special/PIX");
  EXPECT_EQ(dialogFolderKind(FileDialogKind::Open, {.filter = "any file;special/BTD"}), "special/BTD");
  EXPECT_EQ(dialogFolderKind(FileDialogKind::Folder, newFilesFolder()), "dialog: Select Folder for new Files");
  EXPECT_EQ(dialogFolderKind(FileDialogKind::Open, {.title = "Anything", .filter = "any file"}), "dialog: Anything");
}

TEST_F(DialogFolders, NothingKnownLeavesTheDialogsOwnDefault) {
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Open, openPix()), "");
  // A remembered folder that has gone is no start.
  s.gLastFolderSelectedAny = folder("gone");
  // Both the per-kind folder and the any-kind folder point at missing folders, so neither may be
  // used and the dialog keeps its own default.
  s.gLastFolderSelectedByKind["special/PIX"] = folder("gone too");
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Open, openPix()), "");
}

TEST_F(DialogFolders, ADialogOpensWhereItsKindWasLastAnswered) {
  // An answer that names a file is remembered as the folder that holds it, while a folder answer
  // is remembered as given.
  rememberDialogFolder(s, FileDialogKind::Open, openPix(), folder("cc5/Data") + "/CCImages.pix");
  rememberDialogFolder(s, FileDialogKind::Folder, outputFolder(), folder("tga"));
  rememberDialogFolder(s, FileDialogKind::Open, openGdg(), folder("gadgets") + "/ScrnGadg.gdg");
  // The save dialog of the same file type shares the open dialog's folder.
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Save, savePix()), folder("cc5/Data"));
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Folder, outputFolder()), folder("tga"));
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Open, openGdg()), folder("gadgets"));
  // A dialog of a kind not asked before opens where the last one was answered.
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Folder, newFilesFolder()), folder("gadgets"));
  // Each remembered answer also overwrites the any-kind folder, so the GDG answer, given last, is
  // the fallback for kinds never asked before.
  EXPECT_EQ(s.gLastFolderSelectedAny, folder("gadgets"));
}

TEST_F(DialogFolders, AFirstDialogOpensWhereTheRecentFilesOfItsKindAre) {
  // With no answers remembered, the recent CCImages file gives the PIX dialog its folder, and the
  // recent installation serves the BTD dialog.
  s.AddToRecentCCImages(folder("cc5/Data") + "/CCImages.pix");
  s.AddToRecentInstallation(folder("cc5/Maps"));
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Open, openPix()), folder("cc5/Data"));
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Open, {.filter = "special/BTD;any file"}), folder("cc5/Maps"));
  // Otherwise in the newest installation.
  EXPECT_EQ(dialogStartFolder(s, FileDialogKind::Folder, outputFolder()), folder("cc5/Maps"));
}

TEST_F(DialogFolders, ARequestThatNamesAFolderKeepsIt) {
  rememberDialogFolder(s, FileDialogKind::Folder, outputFolder(), folder("tga"));
  FileDialogRequest rebuild = {.title = "Select WaR/TLD/LSA-CCImages.pix-Folder for Input",
                               .initialFolder = folder("elsewhere")};
  // A folder already set in the request wins over the remembered one; once it is cleared, the
  // remembered folder of that kind is filled in, and the other fields pass through unchanged.
  EXPECT_EQ(withStartFolder(s, FileDialogKind::Folder, rebuild).initialFolder, folder("elsewhere"));
  rebuild.initialFolder.clear();
  EXPECT_EQ(withStartFolder(s, FileDialogKind::Folder, rebuild).initialFolder, folder("tga"));
  EXPECT_EQ(withStartFolder(s, FileDialogKind::Folder, rebuild).title, rebuild.title);
}

TEST_F(DialogFolders, TheyAreForgottenWithTheOtherSettings) {
  rememberDialogFolder(s, FileDialogKind::Folder, outputFolder(), folder("tga"));
  // InitProperties empties both the per-kind map and the any-kind folder, along with the other
  // settings.
  s.InitProperties();
  EXPECT_TRUE(s.gLastFolderSelectedByKind.empty());
  EXPECT_TRUE(s.gLastFolderSelectedAny.empty());
}
