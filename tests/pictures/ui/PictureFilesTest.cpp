#include "pictures/ui/PictureFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QObject>
#include <QTest>
#include <filesystem>

#include "core/Settings.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ui/PictDecoderStandIns.h"

using namespace torvek;
using test::TgaSpec;

namespace {

// 2 x 2, stored bottom row first: the top row is white (7FFFh) and red.
std::string bottomUpTga() {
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
    appSettings().gLastLoadedFileName = "before";
    appSettings().gLastLoadedAbsolutePath = "/before";
  }

  // ReadPicture, waited for: done called once, with the file read.
  struct Read {
    int calls = 0;
    platform::PicturePtr picture;
    std::string path;
  };
  Read readPicture(const std::string& path, bool interactive) {
    Read r;
    ReadPicture(path, interactive, &owner, [&r](const platform::PicturePtr& picture, const std::string& file) {
      ++r.calls;
      r.picture = picture;
      r.path = file;
    });
    EXPECT_TRUE(QTest::qWaitFor([&r] { return r.calls > 0; }, 30000));
    EXPECT_EQ(r.calls, 1);
    return r;
  }
  PictureOutcome readQuietly(const std::string& path) {
    std::optional<PictureOutcome> out;
    readPictureFile(path, &owner, [&out](const PictureOutcome& o) { out = o; });
    EXPECT_TRUE(QTest::qWaitFor([&out] { return out.has_value(); }, 30000));
    return out.value_or(PictureOutcome{});
  }

  QObject owner;
  test::ScopedScriptedUi ui;
  test::TempDir dir;
};

}  // namespace

TEST_F(PictureFilesTest, ATgaChosenInTheDialogBecomesATransparentPicture) {
  const std::string path = dir.file("back.tga");
  test::writeFile(path, bottomUpTga());
  ui.pathAnswers.push_back(path);
  const auto picture = TGAtoPicture("", true);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "Select TARGA-Graphics-File to be drawn");
  EXPECT_EQ(ui.dialogs[0].actionCaption, "Select");
  EXPECT_EQ(ui.dialogs[0].prompt, "select a 16-bit TARGA-graphics file that will be drawn.");
  EXPECT_EQ(ui.dialogs[0].filter, "TARGA graphics file;any file");
  EXPECT_EQ(picture->width(), 2);
  EXPECT_EQ(picture->height(), 2);
  EXPECT_EQ(picture->pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(picture->pixel(1, 0), 0xF80000u);
  EXPECT_EQ(picture->pixel(0, 1), 0x0000F8u);
  EXPECT_EQ(picture->pixel(1, 1), 0x00F800u);
  EXPECT_EQ(picture->transparent(), 1);
  EXPECT_EQ(qAlpha(picture->drawable().pixel(0, 0)), 0);  // white is not drawn
  EXPECT_EQ(qAlpha(picture->drawable().pixel(1, 0)), 255);
  EXPECT_EQ(appSettings().gLastLoadedFileName, "back.tga");
  EXPECT_EQ(appSettings().gLastLoadedAbsolutePath, path);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PictureFilesTest, AReadablePathNeedsNoDialog) {
  const std::string path = dir.file("back.tga");
  test::writeFile(path, bottomUpTga());
  EXPECT_NE(TGAtoPicture(path, false), nullptr);
  EXPECT_NE(TGAtoPicture(path, true), nullptr);
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(PictureFilesTest, NoFileIsNoPictureAndNoMessageButAChosenFileThatWentIsTold) {
  EXPECT_EQ(TGAtoPicture("", false), nullptr);  // no dialog without interactive
  ui.pathAnswers.push_back(std::nullopt);
  EXPECT_EQ(TGAtoPicture(dir.path(), true), nullptr);  // a folder is no file: the dialog, then cancelled
  EXPECT_TRUE(ui.messages.empty());
  ui.pathAnswers.push_back(dir.file("missing.tga"));
  EXPECT_EQ(TGAtoPicture("", true), nullptr);  // a chosen file that is gone
  EXPECT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"TGA-to-Picture: missing.tga file access denied (file not found)."}));
  EXPECT_EQ(appSettings().gLastLoadedFileName, "before");
}

TEST_F(PictureFilesTest, ARefusedTgaIsToldOnlyWhenInteractiveButStillNamesTheFile) {
  const std::string path = dir.file("back.tga");
  TgaSpec t;
  t.width = 1;
  t.height = 1;
  t.bitsPerPixel = 24;
  t.pixels = "abc";
  test::writeFile(path, tgaBytes(t));
  EXPECT_EQ(TGAtoPicture(path, false), nullptr);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(appSettings().gLastLoadedFileName, "back.tga");
  EXPECT_EQ(TGAtoPicture(path, true), nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"TGA-to-Picture: image is not a 16-bit encoded: file back.tga is "
                                                   "a 24-bit Uncompressed, True-color Image. Operation stopped."}));
}

TEST_F(PictureFilesTest, ACutShortTgaIsToldEvenQuietlyAndGivesNoPicture) {
  const std::string path = dir.file("cut.tga");
  const std::string whole = bottomUpTga();
  test::writeFile(path, whole.substr(0, whole.size() - 1));
  EXPECT_EQ(TGAtoPicture(path, false), nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"TGA-to-Picture: TGA file cut.tga: Error: ReadRGBSurface: too few "
                                                   "pixel datas in file, no graphic was read."}));
}

TEST_F(PictureFilesTest, AnyPictureQtReadsComesFromReadPicture) {
  const std::string path = dir.file("back.bmp");
  QImage image(3, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, 0xFF102030);
  image.setPixel(1, 0, 0xFFFFFFFF);
  image.setPixel(2, 0, 0xFF000000);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  ui.pathAnswers.push_back(path);
  const Read read = readPicture("", true);
  ASSERT_NE(read.picture, nullptr);
  EXPECT_EQ(read.path, path);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "Select any Graphics-File to be drawn");
  EXPECT_EQ(ui.dialogs[0].actionCaption, "Select");
  EXPECT_EQ(ui.dialogs[0].prompt, "select a graphics file that will be drawn.");
  EXPECT_EQ(ui.dialogs[0].filter, "BMP graphics file;any file");
  EXPECT_EQ(read.picture->pixel(0, 0), 0x102030u);
  EXPECT_EQ(read.picture->pixel(1, 0), 0xFFFFFFu);
  EXPECT_EQ(read.picture->transparent(), 0);
  EXPECT_EQ(appSettings().gLastLoadedFileName, "back.bmp");
}

TEST_F(PictureFilesTest, ReadPictureSaysWhyAFileGivesNoPictureAndNamesIt) {
  const std::string junk = dir.file("junk.png");
  test::writeFile(junk, "not a picture");
  EXPECT_EQ(readPicture(junk, true).picture, nullptr);
  EXPECT_EQ(appSettings().gLastLoadedFileName, "junk.png");
  EXPECT_EQ(readPicture(junk, false).picture, nullptr);  // quietly
  // Named as a PICT file, long enough for one, but none.
  const std::string junkPict = dir.file("junk.pct");
  test::writeFile(junkPict, std::string(600, 'x'));
  EXPECT_EQ(readPicture(junkPict, true).picture, nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"ReadPicture: junk.png is in no picture format that can be read.",
                                                   "ReadPicture: junk.pct is in no picture format that can be read."}));
  ui.messages.clear();

  EXPECT_EQ(readPicture("", false).picture, nullptr);
  ui.pathAnswers.push_back(dir.file("gone.bmp"));
  EXPECT_EQ(readPicture(dir.path(), true).picture, nullptr);  // a folder: the dialog is shown
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"ReadPicture: gone.bmp file access denied (file not found)."}));
}

TEST_F(PictureFilesTest, AnEmptyFifoOrUnreadablePictureFileIsToldWithItsReason) {
  test::writeFile(dir.file("empty.pct"), "");
  test::writeFile(dir.file("empty.tga"), "");
  ASSERT_EQ(::mkfifo(dir.file("pipe.pct").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.tga").c_str(), 0644), 0);
  test::writeFile(dir.file("locked.bmp"), test::pictFixture("plasma.pct"));
  test::writeFile(dir.file("locked.tga"), bottomUpTga());
  // A TGA file longer than any 16-bit picture's is not read at all.
  test::writeFile(dir.file("huge.tga"), bottomUpTga());
  std::filesystem::resize_file(dir.file("huge.tga"), uintmax_t{2} << 30);
  ::chmod(dir.file("locked.bmp").c_str(), 0);
  ::chmod(dir.file("locked.tga").c_str(), 0);
  ::chmod(dir.path().c_str(), 0755);
  test::WithoutRootRights unprivileged;
  for (const char* name : {"empty.pct", "pipe.pct", "locked.bmp"}) {
    ui.pathAnswers.push_back(dir.file(name));
    EXPECT_EQ(readPicture("", true).picture, nullptr) << name;
  }
  for (const char* name : {"empty.tga", "huge.tga", "pipe.tga", "locked.tga"}) {
    ui.pathAnswers.push_back(dir.file(name));
    EXPECT_EQ(TGAtoPicture("", true), nullptr) << name;
  }
  // An item that is not there, or a folder, is told too.
  ui.pathAnswers.push_back(dir.file("gone.tga"));
  ui.pathAnswers.push_back(dir.path());
  EXPECT_EQ(TGAtoPicture("", true), nullptr);
  EXPECT_EQ(TGAtoPicture("", true), nullptr);
  const std::string folder = std::filesystem::path(dir.path()).filename().string();
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "ReadPicture: empty.pct: empty file.",
                             "ReadPicture: pipe.pct file access denied (not a regular file but a FIFO).",
                             "ReadPicture: locked.bmp file access denied (no permission to read the file).",
                             "TGA-to-Picture: empty.tga: empty file.",
                             "TGA-to-Picture: huge.tga: larger than any such file.",
                             "TGA-to-Picture: pipe.tga file access denied (not a regular file but a FIFO).",
                             "TGA-to-Picture: locked.tga file access denied (no permission to read the file).",
                             "TGA-to-Picture: gone.tga file access denied (file not found).",
                             "TGA-to-Picture: " + folder + " file access denied (a folder, not a file).",
                         }));
}

TEST_F(PictureFilesTest, APictFileIsReadWhateverItsNameAndAPngNamedPictStillReads) {
  const PixelBuffer expected = test::ppmFixturePixels("plasma.ppm");
  // By its name, without one, and in upper case.
  for (const std::string name : {"back.pct", "back", "BACK.PICT"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    test::writeFile(path, test::pictFixture("plasma.pct"));
    const auto picture = readPicture(path, true).picture;
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 40);
    ASSERT_EQ(picture->height(), 30);
    EXPECT_EQ(picture->pixel(0, 0), expected.pixels[0]);
    EXPECT_EQ(picture->pixel(39, 29), expected.pixels.back());
    EXPECT_EQ(picture->pixel(17, 11), expected.pixels[11 * 40 + 17]);
    EXPECT_EQ(picture->transparent(), 0);
    EXPECT_EQ(appSettings().gLastLoadedFileName, name);
  }
  const std::string png = dir.file("really-png.pct");
  QImage image(2, 1, QImage::Format_RGB32);
  image.fill(0xFF336699);
  ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  const PictureOutcome read = readQuietly(png);
  ASSERT_NE(read.picture, nullptr);
  EXPECT_EQ(read.picture->pixel(1, 0), 0x336699u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PictureFilesTest, ARefusedPictGivesNoPictureAndSaysWhich) {
  const std::string plasma = test::pictFixture("plasma.pct");
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {plasma.substr(0, 1),
       "ReadPicture: bad.pct cannot be read as a PICT picture: the file is too short for a PICT header."},
      {plasma.substr(0, 300),
       "ReadPicture: bad.pct cannot be read as a PICT picture: the file is too short for a PICT header."},
      {plasma.substr(0, 600),
       "ReadPicture: bad.pct cannot be read as a PICT picture: the file ends before its end-of-picture opcode."},
      {test::withPictFrame(plasma, 30000, 30000),
       "ReadPicture: bad.pct cannot be read as a PICT picture: its frame is 30000 x 30000 pixels, more than 8192 "
       "pixels a side or 16777216 pixels in all."},
      {test::withPackedRows(test::withInnerRectangles(plasma, 20000, 20000), 20000),
       "ReadPicture: bad.pct cannot be read as a PICT picture: ImageMagick reports"},
      {test::pictFixture("quicktime.pct"),
       "ReadPicture: bad.pct cannot be read as a PICT picture: ImageMagick reports \"attempt to perform an "
       "operation not allowed by the security policy `JPEG'\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ui.messages.clear();
    const std::string path = dir.file("bad.pct");
    test::writeFile(path, c.bytes);
    EXPECT_EQ(readPicture(path, true).picture, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].substr(0, c.message.size()), c.message);
    // The quiet reader leaves the telling to its caller.
    const PictureOutcome quiet = readQuietly(path);
    EXPECT_EQ(quiet.picture, nullptr);
    EXPECT_EQ(quiet.refusal, ui.messages[0]);
    EXPECT_EQ(ui.messages.size(), 1u);
  }
}
