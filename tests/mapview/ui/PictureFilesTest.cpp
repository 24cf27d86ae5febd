/*
 * Checks the picture loaders: TGAtoPicture for 16-bit TARGA files, and ReadPicture and
 * readPictureFile for anything Qt or the PICT reader can decode. Each test writes a file into a
 * TempDir and queues dialog answers in the scripted UI. It then checks the returned picture, the
 * dialogs and messages the UI recorded, and the last-loaded name and path in appSettings. The
 * fixture resets those two settings first, so a test can tell whether a call recorded a file or
 * left them alone.
 */
#include "mapview/ui/PictureFiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "core/Settings.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using test::TgaSpec;

namespace {

// 2 x 2, stored bottom row first: the top row is white (7FFFh) and red.
std::string bottomUpTga() {
  // With descriptor 0 the rows are stored bottom-up, so the last two stored values form row 0:
  // white at (0,0), and the first stored value ends up at (0,1).
  TgaSpec t;
  t.width = 2;
  t.height = 2;
  t.descriptor = 0x00;
  t.pixels = test::pixelValues({0x001F, 0x03E0, 0x7FFF, 0x7C00});
  return tgaBytes(t);
}

class PictureFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sentinels: a call that never reaches a file leaves these untouched, which
    // NoFileIsNoPictureAndNoMessage checks.
    appSettings().gLastLoadedFileName = "before";
    appSettings().gLastLoadedAbsolutePath = "/before";
  }
  // The tests read the dialogs and messages this records, and queue dialog answers in its
  // pathAnswers.
  test::ScopedScriptedUi ui;
  test::TempDir dir;
};

}  // namespace

TEST_F(PictureFilesTest, ATgaChosenInTheDialogBecomesATransparentPicture) {
  const std::string path = dir.file("back.tga");
  test::writeFile(path, bottomUpTga());
  ui.pathAnswers.push_back(path);
  // An empty path with interactive set opens the file dialog, which takes the queued path.
  const auto picture = TGAtoPicture("", true);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "Select TARGA-Graphics-File to be drawn");
  EXPECT_EQ(ui.dialogs[0].actionCaption, "Select");
  EXPECT_EQ(ui.dialogs[0].prompt, "select a 16-bit TARGA-graphics file that will be drawn.");
  EXPECT_EQ(ui.dialogs[0].filter, "TARGA graphics file;any file");
  EXPECT_EQ(picture->width(), 2);
  EXPECT_EQ(picture->height(), 2);
  // Row 0 is the top row, white then red; the first two stored values land in row 1.
  EXPECT_EQ(picture->pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(picture->pixel(1, 0), 0xF80000u);
  EXPECT_EQ(picture->pixel(0, 1), 0x0000F8u);
  EXPECT_EQ(picture->pixel(1, 1), 0x00F800u);
  // A TGA picture is marked transparent, so white pixels get alpha 0 in the drawable image while
  // other colours stay opaque.
  EXPECT_EQ(picture->transparent(), 1);
  EXPECT_EQ(qAlpha(picture->drawable().pixel(0, 0)), 0);  // white is not drawn
  EXPECT_EQ(qAlpha(picture->drawable().pixel(1, 0)), 255);
  // On success the stored name is the file's last path part, and the absolute path is the one
  // chosen.
  EXPECT_EQ(appSettings().gLastLoadedFileName, "back.tga");
  EXPECT_EQ(appSettings().gLastLoadedAbsolutePath, path);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PictureFilesTest, AReadablePathNeedsNoDialog) {
  const std::string path = dir.file("back.tga");
  test::writeFile(path, bottomUpTga());
  // A path that names an existing file is read directly, whichever way the interactive flag is
  // set.
  EXPECT_NE(TGAtoPicture(path, false), nullptr);
  EXPECT_NE(TGAtoPicture(path, true), nullptr);
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(PictureFilesTest, NoFileIsNoPictureAndNoMessage) {
  EXPECT_EQ(TGAtoPicture("", false), nullptr);  // no dialog without interactive
  // A nullopt answer acts as the user cancelling the dialog.
  ui.pathAnswers.push_back(std::nullopt);
  EXPECT_EQ(TGAtoPicture(dir.path(), true), nullptr);  // a folder is no file: the dialog, then cancelled
  ui.pathAnswers.push_back(dir.file("missing.tga"));
  EXPECT_EQ(TGAtoPicture("", true), nullptr);  // a chosen file that is gone
  // One dialog comes from the folder case and one from the gone-file case; the non-interactive
  // call opened none.
  EXPECT_EQ(ui.dialogs.size(), 2u);
  EXPECT_TRUE(ui.messages.empty());
  // No call got as far as reading a file, so the sentinel name survives.
  EXPECT_EQ(appSettings().gLastLoadedFileName, "before");
}

TEST_F(PictureFilesTest, ARefusedTgaIsToldOnlyWhenInteractiveButStillNamesTheFile) {
  const std::string path = dir.file("back.tga");
  TgaSpec t;
  t.width = 1;
  t.height = 1;
  // A well-formed 1 x 1 file at 24 bits, readable but refused for its depth.
  t.bitsPerPixel = 24;
  t.pixels = "abc";
  test::writeFile(path, tgaBytes(t));
  EXPECT_EQ(TGAtoPicture(path, false), nullptr);
  EXPECT_TRUE(ui.messages.empty());
  // The name is recorded even though the depth check refuses the file and no picture results.
  EXPECT_EQ(appSettings().gLastLoadedFileName, "back.tga");
  EXPECT_EQ(TGAtoPicture(path, true), nullptr);
  // Only the interactive call reports the refusal.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"TGA-to-Picture: image is not a 16-bit encoded: file back.tga is "
                                                   "a 24-bit Uncompressed, True-color Image. Operation stopped."}));
}

TEST_F(PictureFilesTest, ACutShortTgaIsToldEvenQuietlyAndGivesNoPicture) {
  const std::string path = dir.file("cut.tga");
  const std::string whole = bottomUpTga();
  // Dropping the last byte leaves the pixel data one value short.
  test::writeFile(path, whole.substr(0, whole.size() - 1));
  EXPECT_EQ(TGAtoPicture(path, false), nullptr);
  // Unlike the depth refusal, this error is reported even with interactive off.
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"Error: ReadRGBSurface: too few pixel datas in file, no graphic was read."}));
}

TEST_F(PictureFilesTest, AnyPictureQtReadsComesFromReadPicture) {
  const std::string path = dir.file("back.bmp");
  // Format_RGB32 keeps alpha at FF, and the loaded picture's pixels drop it, so 0xFF102030 reads
  // back as 0x102030.
  QImage image(3, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, 0xFF102030);
  image.setPixel(1, 0, 0xFFFFFFFF);
  image.setPixel(2, 0, 0xFF000000);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  ui.pathAnswers.push_back(path);
  const auto picture = ReadPicture("", true);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "Select any Graphics-File to be drawn");
  EXPECT_EQ(ui.dialogs[0].actionCaption, "Select");
  EXPECT_EQ(ui.dialogs[0].prompt, "select a graphics file that will be drawn.");
  EXPECT_EQ(ui.dialogs[0].filter, "BMP graphics file;any file");
  EXPECT_EQ(picture->pixel(0, 0), 0x102030u);
  EXPECT_EQ(picture->pixel(1, 0), 0xFFFFFFu);
  // Pictures read through ReadPicture are not transparent, unlike TGA ones.
  EXPECT_EQ(picture->transparent(), 0);
  EXPECT_EQ(appSettings().gLastLoadedFileName, "back.bmp");
}

TEST_F(PictureFilesTest, ReadPictureNamesAFileItCannotDecodeAndRefusesAMissingOne) {
  const std::string junk = dir.file("junk.png");
  test::writeFile(junk, "not a picture");
  // Undecodable content still records the file name, but shows no message.
  EXPECT_EQ(ReadPicture(junk, true), nullptr);
  EXPECT_EQ(appSettings().gLastLoadedFileName, "junk.png");
  EXPECT_TRUE(ui.messages.empty());

  EXPECT_EQ(ReadPicture("", false), nullptr);
  ui.pathAnswers.push_back(dir.file("gone.bmp"));
  // A folder path brings up the dialog; the chosen file does not exist, so the access message
  // names it.
  EXPECT_EQ(ReadPicture(dir.path(), true), nullptr);  // a folder: the dialog is shown
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"ReadPicture: gone.bmp file access denied."}));
}

TEST_F(PictureFilesTest, APictFileIsReadWhateverItsNameAndAPngNamedPictStillReads) {
  // Reference pixels for the same image; each PICT load must match them exactly.
  const PixelBuffer expected = test::ppmFixturePixels("plasma.ppm");
  // By its name, without one, and in upper case.
  for (const std::string name : {"back.pct", "back", "BACK.PICT"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    test::writeFile(path, test::pictFixture("plasma.pct"));
    const auto picture = ReadPicture(path, true);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 40);
    ASSERT_EQ(picture->height(), 30);
    EXPECT_EQ(picture->pixel(0, 0), expected.pixels[0]);
    EXPECT_EQ(picture->pixel(39, 29), expected.pixels.back());
    // Row-major index: (17, 11) in a 40-wide image is 11 * 40 + 17 = 457.
    EXPECT_EQ(picture->pixel(17, 11), expected.pixels[11 * 40 + 17]);
    EXPECT_EQ(picture->transparent(), 0);
    EXPECT_EQ(appSettings().gLastLoadedFileName, name);
  }
  const std::string png = dir.file("really-png.pct");
  QImage image(2, 1, QImage::Format_RGB32);
  image.fill(0xFF336699);
  ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  // A PNG under a .pct name still loads, so the content, not the extension, picks the decoder.
  const auto picture = readPictureFile(png);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixel(1, 0), 0x336699u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PictureFilesTest, ADamagedOrOversizedPictGivesNoPictureAndNoMessage) {
  const std::string plasma = test::pictFixture("plasma.pct");
  // A file cut at 600 bytes, a frame of 30000 x 30000, and inner rectangles of 20000 x 20000 must
  // each fail through both entry points.
  for (const std::string& bytes : {plasma.substr(0, 600), test::withPictFrame(plasma, 30000, 30000),
                                   test::withInnerRectangles(plasma, 20000, 20000)}) {
    const std::string path = dir.file("bad.pct");
    test::writeFile(path, bytes);
    EXPECT_EQ(ReadPicture(path, true), nullptr);
    EXPECT_EQ(readPictureFile(path), nullptr);
  }
  // Neither reader reports these failures, even with interactive set.
  EXPECT_TRUE(ui.messages.empty());
}
