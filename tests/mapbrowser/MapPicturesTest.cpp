/*
 * Tests how map pictures are loaded: LoadCCMapGraphicsFile reads an .OVM, .MMM or .BGM file into a
 * picture or returns null, and LoadMMM puts a map's preview on a canvas as its backdrop. Each test
 * writes files that mapPictureBytes builds from a MapSpec into a fresh TempDir. ScopedScriptedUi
 * collects every message and question and supplies scripted answers to the map-type question.
 * Failures are checked by a null result and the exact message text. The size limits are checked
 * with sparse files, so no large picture is ever written.
 */
#include "mapbrowser/MapPictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/Settings.h"
#include "pictures/MapPicture.h"
#include "support/HangGuard.h"
#include "support/PictureBytes.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using test::MapSpec;

namespace {

// A 2 x 2 map of the given type with four distinct pixels in row order; every picture in these
// tests starts from it.
MapSpec twoByTwo(int type) {
  MapSpec m;
  m.mapType = type;
  m.width = 2;
  m.height = 2;
  m.pixels = {0x7FFF, 0x7C00, 0x03E0, 0x001F};
  return m;
}

// The four pixels read back in row order: the first two make row 0 and the last two row 1.
void expectTwoByTwo(const platform::Picture& p) {
  EXPECT_EQ(p.width(), 2);
  EXPECT_EQ(p.height(), 2);
  EXPECT_EQ(p.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(p.pixel(1, 0), 0xF80000u);
  EXPECT_EQ(p.pixel(0, 1), 0x00F800u);
  EXPECT_EQ(p.pixel(1, 1), 0x0000F8u);
}

class MapPicturesTest : public ::testing::Test {
 protected:
  // The map HILL's preview, saved under fileName, on a canvas of no size:
  // the two-by-two map itself.
  void expectHillShownWhole(const char* fileName) {
    test::writeFile(dir.file(fileName), mapPictureBytes(twoByTwo(3)));
    platform::Canvas canvas;
    // With no size to fit, the preview is not scaled at all.
    canvas.resize(0, 0);
    LoadMMM(canvas, dir.path(), "HILL");
    ASSERT_NE(canvas.backdrop(), nullptr);
    expectTwoByTwo(*canvas.backdrop());
  }

  // Lives for the whole test, so messages and questions pile up here until a test clears them.
  test::ScopedScriptedUi ui;
  test::TempDir dir;
};

}  // namespace

TEST_F(MapPicturesTest, AnOverviewPictureIsReadWithWhiteOpaque) {
  const std::string path = dir.file("HILL.OVM");
  // The file's type 3 matches the type asked for, so no question is raised.
  test::writeFile(path, mapPictureBytes(twoByTwo(3)));
  const auto picture = LoadCCMapGraphicsFile(path, 3, ".OVM");
  ASSERT_NE(picture, nullptr);
  expectTwoByTwo(*picture);
  EXPECT_EQ(picture->transparent(), 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.questions.empty());
}

TEST_F(MapPicturesTest, ACloseCombat2PictureIsAskedAboutThroughTheSeam) {
  const std::string path = dir.file("OLD.MMM");
  test::writeFile(path, mapPictureBytes(twoByTwo(2)));
  // The file holds type 2 while 3 is asked for, so each load asks. The first answer, 2, reads the
  // picture and is kept in gAskForMapType; the second, -1, cancels.
  ui.mapTypeAnswers = {2, -1};
  const auto picture = LoadCCMapGraphicsFile(path, 3, ".MMM");
  ASSERT_NE(picture, nullptr);
  expectTwoByTwo(*picture);
  EXPECT_EQ(appSettings().gAskForMapType, 2);
  EXPECT_EQ(LoadCCMapGraphicsFile(path, 3, ".MMM"), nullptr);  // cancelled: nothing, no message
  EXPECT_EQ(appSettings().gAskForMapType, -1);
  // Both loads ask, and the question names only the file, not its folder.
  EXPECT_EQ(ui.questions, (std::vector<std::string>{"map type: OLD.MMM", "map type: OLD.MMM"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MapPicturesTest, FailuresAreToldAndGiveNoPicture) {
  // An empty path returns null silently; every later failure adds exactly one message, in the
  // order listed below.
  EXPECT_EQ(LoadCCMapGraphicsFile("", 3, ".OVM"), nullptr);
  EXPECT_TRUE(ui.messages.empty());

  EXPECT_EQ(LoadCCMapGraphicsFile(dir.file("GONE.OVM"), 3, ".OVM"), nullptr);
  test::writeFile(dir.file("EMPTY.MMM"), "");
  EXPECT_EQ(LoadCCMapGraphicsFile(dir.file("EMPTY.MMM"), 3, ".MMM"), nullptr);
  // Five bytes, ending inside the header.
  test::writeFile(dir.file("SHORT.OVM"), "MAPI\x03");
  EXPECT_EQ(LoadCCMapGraphicsFile(dir.file("SHORT.OVM"), 3, ".OVM"), nullptr);
  MapSpec huge = twoByTwo(3);
  // 1 << 20 = 1048576 columns, over the 16384-pixel side limit, so the header alone is refused.
  huge.width = 1 << 20;
  test::writeFile(dir.file("HUGE.OVM"), mapPictureBytes(huge));
  EXPECT_EQ(LoadCCMapGraphicsFile(dir.file("HUGE.OVM"), 3, ".OVM"), nullptr);
  const std::string whole = mapPictureBytes(twoByTwo(3));
  // Two bytes short of the whole file: the header is intact but the pixel data ends early.
  test::writeFile(dir.file("CUT.OVM"), whole.substr(0, whole.size() - 2));
  EXPECT_EQ(LoadCCMapGraphicsFile(dir.file("CUT.OVM"), 3, ".OVM"), nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "Load/import BGM/OVM/MMM: file not found or access denied: GONE.OVM (file not found)",
                             "Load/import BGM: empty BGM/OVM/MMM file: EMPTY.MMM",
                             "Load/import BGM/OVM/MMM: unexpected end of file in header of BGM file SHORT.OVM",
                             "Load/import BGM/OVM/MMM: HUGE.OVM: the picture's size of 1048576 x 2 pixels is over "
                             "the limit of 16384 pixels a side.",
                             "Load/import BGM/OVM/MMM: CUT.OVM: Error: ReadRGBSurface: too few pixel datas in "
                             "file, no graphic was read.",
                         }));
}

// Files of 2 GiB (sparse) whose headers ask for more than a picture may be:
// the message names the file and the limit, and nothing is read past the
// header.
TEST_F(MapPicturesTest, AHugeOverviewIsToldWithTheLimitItIsOver) {
  struct Case {
    const char* name;
    int32_t width, height;
    const char* reason;
  };
  // SIDE breaks the side limit. AREA's sides are exactly 16384 and pass that check, but 16384 x
  // 16384 = 268435456 pixels is over 67108864. ZERO is refused as having no size at all.
  const Case cases[] = {
      {"SIDE.OVM", 32768, 32768,
       "the picture's size of 32768 x 32768 pixels is over the limit of 16384 pixels a side"},
      {"AREA.OVM", 16384, 16384,
       "the picture's size of 16384 x 16384 pixels is over the limit of 67108864 pixels in all"},
      {"ZERO.OVM", 0, 0, "the picture's size of 0 x 0 pixels is no picture's size"},
  };
  for (const Case& c : cases) {
    MapSpec header = twoByTwo(3);
    header.width = c.width;
    header.height = c.height;
    // Only a header is written; the file gets its length from resize_file below.
    header.pixels.clear();
    const std::string path = dir.file(c.name);
    test::writeFile(path, mapPictureBytes(header));
    // uint64_t(2) << 30 = 2147483648 bytes; shifting in 64 bits keeps the value out of int's range
    // limits.
    std::filesystem::resize_file(path, uint64_t(2) << 30);
    // Cleared for each case, so each case expects exactly one message.
    ui.messages.clear();
    EXPECT_EQ(LoadCCMapGraphicsFile(path, 3, ".OVM"), nullptr);
    // Each message names the file without its folder, then the reason.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Load/import BGM/OVM/MMM: " + std::string(c.name) + ": " +
                                                     c.reason + "."}));
  }
}

// A file that is no regular file, or that cannot be reached, is told with
// its reason, and nothing waits on it.
TEST_F(MapPicturesTest, AnOverviewThatCannotBeReadIsToldWithItsReason) {
  // A named pipe: opening it for reading blocks until some writer opens it.
  ASSERT_EQ(::mkfifo(dir.file("FIFO.OVM").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("ZERO.OVM"));
  // The link's target is its own path, so resolving it never ends.
  std::filesystem::create_symlink(dir.file("LOOP.OVM"), dir.file("LOOP.OVM"));
  std::filesystem::create_directory(dir.file("FOLDER.OVM"));
  const std::pair<const char*, const char*> cases[] = {
      {"FIFO.OVM", "not a regular file but a FIFO"},
      {"ZERO.OVM", "not a regular file but a device"},
      {"LOOP.OVM", "a link that points at itself"},
      {"FOLDER.OVM", "a folder, not a file"},
  };
  // Set before the loop so it covers every case, above all the FIFO and /dev/zero, which a plain
  // open or read could wait on or never finish.
  test::HangGuard guard(20, "reading an overview that is a FIFO or a device");
  for (const auto& [name, reason] : cases) {
    ui.messages.clear();
    EXPECT_EQ(LoadCCMapGraphicsFile(dir.file(name), 3, ".OVM"), nullptr);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Load/import BGM/OVM/MMM: file not found or access denied: " +
                                                     std::string(name) + " (" + reason + ")"}));
  }
}

TEST_F(MapPicturesTest, AForeignBgmMagicIsWarnedAboutAndStillRead) {
  MapSpec m = twoByTwo(3);
  m.magic = "JUNK";
  test::writeFile(dir.file("BIG.BGM"), mapPictureBytes(m));
  // The warning is shown and reading goes on as if the magic were right.
  const auto picture = LoadCCMapGraphicsFile(dir.file("BIG.BGM"), 3, ".BGM");
  ASSERT_NE(picture, nullptr);
  expectTwoByTwo(*picture);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"file format may be wrong, header found: JUNK"}));
}

TEST_F(MapPicturesTest, ThePreviewShowsTheMapShrunkAndCentredOrNothing) {
  MapSpec m;
  m.width = 400;
  m.height = 300;
  m.pixels.assign(400 * 300, 0x7C00);  // red
  test::writeFile(dir.file("HILL.MMM"), mapPictureBytes(m));
  platform::Canvas canvas;
  canvas.resize(100, 50);
  // 400 x 300 onto 100 x 50: the height is the tighter side, 300 down to 50, a factor of 6. The
  // width 400 then becomes 66, and (100 - 66) / 2 = 17 is the left margin, so columns 17 to 82 are
  // map.
  LoadMMM(canvas, dir.path(), "HILL");
  ASSERT_NE(canvas.backdrop(), nullptr);
  const auto& shown = *canvas.backdrop();
  EXPECT_EQ(shown.width(), 100);
  EXPECT_EQ(shown.height(), 50);
  // 66 x 50 at x = 17: white margins left and right.
  EXPECT_EQ(shown.pixel(16, 25), 0xFFFFFFu);
  EXPECT_EQ(shown.pixel(17, 0), 0xF80000u);
  EXPECT_EQ(shown.pixel(82, 49), 0xF80000u);
  EXPECT_EQ(shown.pixel(83, 25), 0xFFFFFFu);

  // The folder has a trailing slash and no NONE preview exists: the earlier backdrop is removed
  // and nothing is said.
  LoadMMM(canvas, dir.path() + "/", "NONE");  // no preview: cleared, and no message
  EXPECT_EQ(canvas.backdrop(), nullptr);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MapPicturesTest, ThePreviewIsFoundInAnyLetterCase) {
  // A lowercase file on disk is found for the uppercase name asked for.
  expectHillShownWhole("hill.mmm");
}

TEST_F(MapPicturesTest, APreviewOnAZeroSizedCanvasIsTheMapItself) {
  expectHillShownWhole("HILL.MMM");
}
