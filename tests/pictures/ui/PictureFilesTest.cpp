#include "pictures/ui/PictureFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QObject>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/Settings.h"
#include "pictures/PictureLimits.h"
#include "support/BytesRead.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"
#include "support/ScriptedUi.h"
#include "support/HangGuard.h"
#include "support/JpegBytes.h"
#include "support/PathFlipper.h"
#include "support/GifBytes.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/EncodedPictures.h"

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
 public:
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

// A PNG file of one colour, 8 bits a channel, made without encoding a
// picture of that size: the first row holds the colour, every other row
// repeats the one above (filter "up" with zero differences), and the whole
// compresses to little.
std::string oneColourPng(uint32_t width, uint32_t height, uint32_t rgb) {
  const size_t rowBytes = 1 + size_t{width} * 3;
  QByteArray rows(qsizetype(rowBytes * height), '\0');
  for (uint32_t x = 0; x < width; ++x) {
    rows[qsizetype(1 + 3 * x)] = char(rgb >> 16);
    rows[qsizetype(2 + 3 * x)] = char(rgb >> 8);
    rows[qsizetype(3 + 3 * x)] = char(rgb);
  }
  for (uint32_t y = 1; y < height; ++y) rows[qsizetype(y * rowBytes)] = 2;
  const QByteArray compressed = qCompress(rows, 1).mid(4);  // the zlib stream, without Qt's length
  return test::pngHead(width, height) + test::pngChunk("IDAT", compressed.toStdString()) + test::pngChunk("IEND", "");
}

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
  EXPECT_EQ(TGAtoPicture("", true), nullptr);  // the dialog, then cancelled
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
  // A TGA file, whose head passes for a cursor's, is none of those either.
  const std::string tga = dir.file("back.img");
  test::writeFile(tga, bottomUpTga());
  EXPECT_EQ(readPicture(tga, true).picture, nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"ReadPicture: junk.png is in no picture format that can be read.",
                                                   "ReadPicture: junk.pct is in no picture format that can be read.",
                                                   "ReadPicture: back.img is in no picture format that can be read."}));
  ui.messages.clear();

  EXPECT_EQ(readPicture("", false).picture, nullptr);
  ui.pathAnswers.push_back(dir.file("gone.bmp"));
  EXPECT_EQ(readPicture("", true).picture, nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"ReadPicture: gone.bmp file access denied (file not found)."}));
}

// A path given (from a Recent menu, a drop) that turns out to be no file to
// read is told, and no dialog offers another file in its place; quietly it
// is no picture and nothing is shown.
TEST_F(PictureFilesTest, AGivenPathThatCannotBeReadIsToldAndNoDialogTakesItsPlace) {
  ASSERT_EQ(::mkfifo(dir.file("pipe.tga").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0644), 0);
  const std::string folder = std::filesystem::path(dir.path()).filename().string();
  test::HangGuard guard(20, "reading a picture path that is a FIFO");
  struct Case {
    std::string path;
    std::string tga, any;
  } cases[] = {
      {dir.file("gone.tga"), "TGA-to-Picture: gone.tga file access denied (file not found).",
       "ReadPicture: gone.tga file access denied (file not found)."},
      {dir.file("pipe.tga"), "TGA-to-Picture: pipe.tga file access denied (not a regular file but a FIFO).",
       "ReadPicture: pipe.tga file access denied (not a regular file but a FIFO)."},
      {dir.file("pipe.png"), "TGA-to-Picture: pipe.png file access denied (not a regular file but a FIFO).",
       "ReadPicture: pipe.png file access denied (not a regular file but a FIFO)."},
      {dir.path(), "TGA-to-Picture: " + folder + " file access denied (a folder, not a file).",
       "ReadPicture: " + folder + " file access denied (a folder, not a file)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ui.messages.clear();
    EXPECT_EQ(TGAtoPicture(c.path, false), nullptr);
    EXPECT_EQ(readPicture(c.path, false).picture, nullptr);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(TGAtoPicture(c.path, true), nullptr);
    EXPECT_EQ(readPicture(c.path, true).picture, nullptr);
    // The quiet reader gives the reason to its caller.
    EXPECT_EQ(readQuietly(c.path).refusal, c.any);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{c.tga, c.any}));
  }
  EXPECT_TRUE(ui.dialogs.empty());
  EXPECT_EQ(appSettings().gLastLoadedFileName, "before");
}

// The chosen name swapped between a picture file and a FIFO while it is
// read, again and again: each read gives the picture or tells the FIFO, and
// none waits for a writer or asks for another file.
TEST_F(PictureFilesTest, APictureFileSwappedForAFifoIsReadOrToldNeverWaitedOn) {
  QImage image(2, 1, QImage::Format_RGB32);
  image.fill(0xFF336699);
  const std::string png = test::encoded(image, "PNG");
  ASSERT_FALSE(png.empty());
  // A PNG is decoded by a process of its own, started afresh for each read:
  // its readers take a few reads, each under a guard of its own (the
  // opening, where a reader would meet the FIFO, is the TGA reader's too,
  // and is raced 3000 times there).
  const struct Reader {
    const char* name;
    std::string bytes;
    std::string fifoMessage;
    int reads;
    std::function<platform::PicturePtr(PictureFilesTest&, const std::string&)> read;
  } readers[] = {
      {"TGAtoPicture", bottomUpTga(), "TGA-to-Picture: back.img file access denied (not a regular file but a FIFO).",
       3000, [](PictureFilesTest&, const std::string& path) { return TGAtoPicture(path, true); }},
      {"ReadPicture", png, "ReadPicture: back.img file access denied (not a regular file but a FIFO).",
       20, [](PictureFilesTest& t, const std::string& path) { return t.readPicture(path, true).picture; }},
      {"readPictureFile", png,
       "ReadPicture: back.img file access denied (not a regular file but a FIFO).", 20,
       [](PictureFilesTest& t, const std::string& path) {
         const PictureOutcome read = t.readQuietly(path);
         if (!read.picture) t.ui.messages.push_back(read.refusal);
         return read.picture;
       }},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    const std::string path = dir.file("back.img");
    test::PathFlipper flipper(path, reader.bytes);
    for (int i = 0; i < reader.reads; ++i) {
      const test::HangGuard thisRead(60, reader.name);
      ui.messages.clear();
      if (const platform::PicturePtr picture = reader.read(*this, path)) {
        ASSERT_EQ(picture->width(), 2) << i;
        ASSERT_TRUE(ui.messages.empty()) << i;
      } else {
        ASSERT_EQ(ui.messages, (std::vector<std::string>{reader.fifoMessage})) << i;
      }
    }
    EXPECT_GT(flipper.swaps(), 0);
  }
  EXPECT_TRUE(ui.dialogs.empty());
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

// A file far longer than any picture its head announces is refused at once,
// however little of it is a picture: a JPEG file of 2 GiB, sparse, with a
// whole small picture's head and data, or only its first marks, then zeros.
// At once: the outcome comes before the command returns, no decoder is
// started, and no more than the head is read.
TEST_F(PictureFilesTest, AHugePictureFileIsRefusedAtOnceByItsLength) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const std::string jpeg = test::encoded(image, "JPEG");
  ASSERT_GT(jpeg.size(), 20u);
  test::ScopedDecoders decoders;
  const std::string started = dir.file("started");
  test::writeStandIn(dir.file("decoder"), "touch '" + started + "'\nexit 3");
  decoders.use(kPictureDecoder, dir.file("decoder"));
  decoders.use(kPictDecoder, dir.file("decoder"));
  const std::string heads[] = {jpeg.substr(0, jpeg.size() - 2), jpeg.substr(0, 20)};
  for (const std::string& head : heads) {
    SCOPED_TRACE(head.size());
    ui.messages.clear();
    const std::string path = dir.file("big.jpg");
    test::writeFile(path, head);
    std::filesystem::resize_file(path, uintmax_t{2} << 30);
    const uint64_t before = test::bytesReadSoFar();
    int calls = 0;
    EXPECT_EQ(ReadPicture(path, true, &owner, [&calls](const platform::PicturePtr& picture, const std::string&) {
                ++calls;
                EXPECT_EQ(picture, nullptr);
              }),
              nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"ReadPicture: big.jpg: larger than any such file."}));
    std::optional<PictureOutcome> quiet;
    EXPECT_EQ(readPictureFile(path, &owner, [&quiet](const PictureOutcome& o) { quiet = o; }), nullptr);
    ASSERT_TRUE(quiet.has_value());
    EXPECT_EQ(quiet->refusal, "ReadPicture: big.jpg: larger than any such file.");
    EXPECT_LE(test::bytesReadSoFar() - before, 2 * (kPictureHeadBytes + (uint64_t{1} << 20)));
  }
  EXPECT_FALSE(std::filesystem::exists(started));
}

// Qt's own allocation bound (128 MB) is not the program's: a picture within
// the program's limits is read whatever Qt would allow by default.
TEST_F(PictureFilesTest, APictureWithinTheLimitsIsReadHoweverLarge) {
  const std::string path = dir.file("large.png");
  test::writeFile(path, oneColourPng(6000, 6000, 0x204060));
  const Read read = readPicture(path, true);
  ASSERT_NE(read.picture, nullptr);
  EXPECT_EQ(read.picture->width(), 6000);
  EXPECT_EQ(read.picture->height(), 6000);
  EXPECT_EQ(read.picture->pixel(5999, 5999), 0x204060u);
  EXPECT_TRUE(ui.messages.empty());
}

// A picture over the limits is told as such, by the size its file gives,
// and never as a file in no known format.
TEST_F(PictureFilesTest, APictureOverTheLimitsIsToldByItsSize) {
  const struct Case {
    const char* name;
    std::string bytes;
    const char* size;
  } cases[] = {
      {"wide.png", test::encoded(QImage(16385, 1, QImage::Format_RGB32), "PNG"), "16385 x 1"},
      {"tall.bmp", test::bmpHead(1, 16385), "1 x 16385"},
      {"huge.bmp", test::bmpHead(9000, 9000), "9000 x 9000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    const std::string path = dir.file(c.name);
    test::writeFile(path, c.bytes);
    const std::string message = std::string("ReadPicture: image size out of bounds: file ") + c.name + " is " + c.size +
                                " pixels; a picture may have 1 to 16384 pixels a side and 67108864 pixels in all. "
                                "Operation stopped.";
    EXPECT_EQ(readPicture(path, true).picture, nullptr);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{message}));
    EXPECT_EQ(readQuietly(path).refusal, message);
  }
}

namespace {

// The JPEG's data cut a third of the way into its scan, and its end marker
// after that.
std::string jpegEndedEarly(const std::string& jpeg) {
  const size_t scan = jpeg.find("\xFF\xDA");
  EXPECT_NE(scan, std::string::npos);
  return jpeg.substr(0, scan + (jpeg.size() - scan) / 3) + "\xFF\xD9";
}

}  // namespace

// A file that bears the mark of a format Qt reads, or a whole header of a
// format without one, but gives no picture is a damaged file of that
// format, and told so, not as a file in no format.
TEST_F(PictureFilesTest, ADamagedPictureOfAKnownFormatIsToldAsDamaged) {
  QImage image(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
  const std::string png = test::encoded(image, "PNG");
  const std::string jpeg = test::encoded(image, "JPEG");
  // (Qt writes no GIF.) Its head and screen size, then nothing.
  const std::string gif = std::string("GIF89a") + char(40) + char(0) + char(30) + std::string(4, '\0');
  // 800 x 600 pixels, cut to their first 2000 bytes as `head -c 2000` cuts
  // them: Qt's readers would show the part there, the rest grey or black.
  QImage large(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
  const auto head = [](const std::string& bytes) { return bytes.substr(0, 2000); };
  const auto half = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
  const struct Case {
    const char* name;
    std::string bytes;
    const char* format;  // with its article
  } cases[] = {
      // Formats without a mark of their own, their headers whole, cut short.
      {"cut.ico", half(test::encoded(image, "ICO")), "an ICO"},
      {"cut.ppm", half(test::encoded(image, "PPM")), "a PPM"},
      {"cut.xpm", half(test::encoded(image, "XPM")), "an XPM"},
      // A scan whose data stops early, followed by the end marker: libjpeg
      // would fill the rest with grey.
      {"early-end.jpg", jpegEndedEarly(test::encoded(large, "JPEG")), "a JPEG"},
      {"cut.png", png.substr(0, png.size() / 2), "a PNG"},
      {"zeros.png", png.substr(0, 33) + std::string(4000, '\0'), "a PNG"},  // signature and header
      {"zeros.jpg", jpeg.substr(0, 2) + std::string(4000, '\0'), "a JPEG"},
      {"cut.gif", gif, "a GIF"},
      {"png-named.bmp", png.substr(0, png.size() / 2), "a PNG"},  // by what it holds, not its name
      {"head.jpg", head(test::encoded(large, "JPEG")), "a JPEG"},
      {"head.gif", head(test::gifBytes(800, 600, [](int x, int y) { return uint8_t(x ^ y); })), "a GIF"},
      {"head.bmp", head(test::encoded(large, "BMP")), "a BMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    const std::string path = dir.file(c.name);
    test::writeFile(path, c.bytes);
    const std::string message =
        std::string("ReadPicture: ") + c.name + " cannot be read as " + c.format + " picture: the file is damaged.";
    EXPECT_EQ(readPicture(path, true).picture, nullptr);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{message}));
    EXPECT_EQ(readQuietly(path).refusal, message);
  }
}

// A JPEG whose frame comes after much application data, past the head the
// window's thread reads, is no damaged file: its size is the decoder's to
// find, and to refuse when it is over the limits.
TEST_F(PictureFilesTest, AJpegWhoseFrameComesFarIntoTheFileIsReadByItsDecoder) {
  std::string apps;
  while (apps.size() < (size_t{17} << 20)) apps += test::jpegSegment(0xE2, std::string(65000, 'a'));
  const std::string small = test::noiseJpeg(24, 16, 2);
  const std::string path = dir.file("late.jpg");
  test::writeFile(path, small.substr(0, 2) + apps + small.substr(2));
  const Read read = readPicture(path, true);
  ASSERT_NE(read.picture, nullptr);
  EXPECT_TRUE(ui.messages.empty());
  const QImage expected = QImage::fromData(QByteArray::fromStdString(small), "JPEG");
  ASSERT_EQ(read.picture->width(), expected.width());
  ASSERT_EQ(read.picture->height(), expected.height());
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      ASSERT_EQ(read.picture->pixel(x, y), expected.pixel(x, y) & 0xFFFFFFu) << x << "," << y;

  const std::string large = dir.file("late-large.jpg");
  test::writeFile(large, test::jpegHead(20000, 20000, apps));
  EXPECT_EQ(readPicture(large, true).picture, nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "ReadPicture: image size out of bounds: file late-large.jpg is 20000 x 20000 pixels; a "
                             "picture may have 1 to 16384 pixels a side and 67108864 pixels in all. Operation "
                             "stopped."}));
}

// A picture with alpha keeps it, at 8 and at 16 bits a channel.
TEST_F(PictureFilesTest, APictureKeepsItsAlpha) {
  const QRgb pixels[] = {qRgba(255, 0, 0, 128), qRgba(0, 0, 0, 0), qRgba(0, 255, 0, 255), qRgba(16, 32, 64, 1)};
  for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGBA64}) {
    SCOPED_TRACE(format);
    QImage image(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) image.setPixel(x, 0, pixels[x]);
    const std::string path = dir.file("alpha.png");
    test::writeFile(path, test::encoded(image.convertToFormat(format), "PNG"));
    const PictureOutcome read = readQuietly(path);
    ASSERT_NE(read.picture, nullptr) << read.refusal;
    EXPECT_EQ(read.picture->image().format(), QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(read.picture->image().pixel(x, 0), pixels[x]) << x;
  }
}

// A BMP stored top row first gives its height as a negative number: its
// size is its width and that height's magnitude, within the limits. Such a
// file longer than the most of a head the editor reads was refused as
// damaged, its head having told no size.
TEST_F(PictureFilesTest, ABmpStoredTopRowFirstIsRead) {
  constexpr int kSide = 2100;
  std::string bmp = test::bmpHead(kSide, -kSide);
  bmp.reserve(bmp.size() + size_t{4} * kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) bmp += {char(x), char(y), char(x ^ y), '\0'};
  ASSERT_GT(bmp.size(), kPictureHeadBytes);
  const std::string path = dir.file("top-down.bmp");
  test::writeFile(path, bmp);
  const Read read = readPicture(path, true);
  ASSERT_NE(read.picture, nullptr);
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
  EXPECT_EQ(read.picture->width(), kSide);
  EXPECT_EQ(read.picture->height(), kSide);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{2099, 0}, std::pair{7, 2000}})
    EXPECT_EQ(read.picture->pixel(x, y), uint32_t((x ^ y) & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t(x & 0xFF))
        << x << "," << y;
}
