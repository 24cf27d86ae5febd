// The decoder programs hold themselves to their limits before they read a
// byte of their input: address space, processor time, no core file, no
// output beyond the longest answer. A limit they were given lower stays as
// it was given, but for a soft file-size limit below the longest answer,
// which they raise to it as far as the hard limit allows; one the system
// refuses to set is told in their answer, and then nothing is read. A
// write to a broken standard error ends neither.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "decoderprocess/DecoderReply.h"
#include "decoderprocess/DecoderRun.h"
#include "pictures/PictFrame.h"
#include "pictures/PictureDecoders.h"
#include "pictures/PictureLimits.h"
#include "support/AddressSanitizer.h"
#include "support/GifBytes.h"
#include "support/JpegBytes.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"
#include "support/RefusedLimits.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/EncodedPictures.h"

using namespace torvek;
using test::kAddressSanitizer;

namespace {

struct Program {
  const DecoderProgram& program;
  std::string path;
  QStringList arguments;
  uint64_t addressSpace;
  uint64_t longestAnswer;
};

// The soft and hard limit of a line of /proc/<pid>/limits.
std::string limitOf(qint64 pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(name)) continue;
    std::istringstream fields(line.substr(name.size()));
    std::string soft, hard;
    fields >> soft >> hard;
    return soft + " " + hard;
  }
  return {};
}

// Whether the process pid ignores the signal, from /proc/<pid>/status.
bool ignores(qint64 pid, int signal) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("SigIgn:")) continue;
    return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
  }
  return false;
}

class DecoderPrograms : public ::testing::Test {
 protected:
  // The PICT decoder waits for the input that does not come; the picture
  // decoder is given a JPEG that keeps it busy for half a minute.
  std::vector<Program> programs() {
    const std::string busy = dir.file("busy.jpg");
    test::writeFile(busy, test::emptyBandScansJpeg(8192, 8192, 5000));
    busyJpeg_ = busy;
    return {{kPictDecoder, test::ScopedDecoders::built(kPictDecoder), {}, kPictDecoderAddressSpace,
             decoderReplyMaxBytes(kPictDecoder)},
            {kPictureDecoder, test::ScopedDecoders::built(kPictureDecoder),
             {"jpeg", QString::number(std::filesystem::file_size(busy))}, kPictureDecoderAddressSpace,
             decoderReplyMaxBytes(kPictureDecoder)}};
  }
  void start(QProcess& process, const Program& program) {
    process.setProgram(QString::fromStdString(program.path));
    process.setArguments(program.arguments);
    if (!program.arguments.isEmpty()) process.setStandardInputFile(QString::fromStdString(busyJpeg_));
    process.start();
    ASSERT_TRUE(process.waitForStarted());
  }

  // Runs the picture decoder, as the test has set process up, on the file
  // at path as format, to its end; false when it did not end.
  static bool decode(QProcess& process, const std::string& path, const QString& format) {
    process.setProgram(QString::fromStdString(test::ScopedDecoders::built(kPictureDecoder)));
    process.setArguments({format, QString::number(std::filesystem::file_size(path))});
    process.setStandardInputFile(QString::fromStdString(path));
    process.start();
    return process.waitForFinished(60000);
  }

  test::TempDir dir;
  std::string busyJpeg_;
};

}  // namespace

TEST_F(DecoderPrograms, EachHoldsItselfToItsLimitsAndKeepsALowerLimitItWasGiven) {
  for (const Program& program : programs()) {
    // Nothing given, or a soft limit of 5 seconds (which anyone may raise).
    for (const rlim_t given : {RLIM_INFINITY, rlim_t{5}}) {
      SCOPED_TRACE(std::string(program.program.name) + (given == RLIM_INFINITY ? ", nothing given" : ", given 5 seconds"));
      QProcess process;
      process.setChildProcessModifier([given] {
        const rlimit processor{given, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CPU, &processor);
      });
      start(process, program);
      const std::string cpu = (given == RLIM_INFINITY ? std::to_string(kDecoderProcessorSeconds) : "5") + " " +
                              std::to_string(kDecoderProcessorSeconds + 1);
      const std::string space = std::to_string(program.addressSpace) + " " + std::to_string(program.addressSpace);
      const std::string answer = std::to_string(program.longestAnswer) + " " + std::to_string(program.longestAnswer);
      const qint64 pid = process.processId();
      // Set before it reads: all of them at once, whenever it is looked at
      // after that.
      const auto allSet = [&] {
        return limitOf(pid, "Max cpu time") == cpu && limitOf(pid, "Max core file size") == "0 0" &&
               ignores(pid, SIGPIPE) &&
               limitOf(pid, "Max file size") == answer &&
               (kAddressSanitizer || limitOf(pid, "Max address space") == space);
      };
      EXPECT_TRUE(QTest::qWaitFor(allSet, 60000));
      EXPECT_EQ(limitOf(pid, "Max cpu time"), cpu);
      EXPECT_EQ(limitOf(pid, "Max core file size"), "0 0");
      EXPECT_EQ(limitOf(pid, "Max file size"), answer);
      // A write to a broken error channel must not end it.
      EXPECT_TRUE(ignores(pid, SIGPIPE));
      // (Under AddressSanitizer, which reserves far more, none is set.)
      if (!kAddressSanitizer) {
        EXPECT_EQ(limitOf(pid, "Max address space"), space);
      }
      process.kill();
      process.waitForFinished();
    }
  }
}

TEST_F(DecoderPrograms, EachRaisesALowerFileSizeLimitToItsLongestAnswerAsFarAsTheHardLimitAllows) {
  // Started as under a shell's `ulimit -S -f` (the soft limit alone) or
  // `ulimit -f` (the hard one too, here below the answer).
  for (const Program& program : programs()) {
    const std::string answer = std::to_string(program.longestAnswer);
    const struct Case {
      const char* what;
      rlimit given;
      std::string after;
    } cases[] = {
        {"a lower soft limit", {4096, RLIM_INFINITY}, answer + " " + answer},
        {"a lower hard limit", {4096, 8192}, "8192 8192"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program.program.name) + ", " + c.what);
      QProcess process;
      process.setChildProcessModifier([given = c.given] { ::setrlimit(RLIMIT_FSIZE, &given); });
      start(process, program);
      const qint64 pid = process.processId();
      EXPECT_TRUE(QTest::qWaitFor([&] { return limitOf(pid, "Max file size") == c.after; }, 60000))
          << limitOf(pid, "Max file size");
      process.kill();
      process.waitForFinished();
    }
  }
}

TEST_F(DecoderPrograms, ALimitTheSystemRefusesIsToldAndNothingIsRead) {
  if (!test::limitChangesCanBeRefused()) GTEST_SKIP() << "no filter for this machine";
  const std::string refused =
      kAddressSanitizer ? "processor time: Operation not permitted" : "address space: Operation not permitted";
  for (const Program& program : programs()) {
    SCOPED_TRACE(program.program.name);
    QProcess process;
    process.setChildProcessModifier([] {
      if (!test::refuseLimitChanges()) ::_exit(99);
    });
    if (kAddressSanitizer) {
      // The sanitizer lowers the core file size itself as the program
      // starts, and ends it when it cannot: here it must not try.
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      const QString options = environment.value("ASAN_OPTIONS");
      environment.insert("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "disable_coredump=0");
      process.setProcessEnvironment(environment);
    }
    start(process, program);
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const std::string answer = process.readAllStandardOutput().toStdString();
    const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), program.program);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, DecoderStatus::Unlimited);
    EXPECT_EQ(reply->text, refused);
  }
}

TEST_F(DecoderPrograms, EachDecodesAValidPictureWithoutAWordOnStandardError) {
  // Where no desktop session runs: no runtime folder named, no display. A
  // graphical application would say so on standard error, and make a
  // runtime folder of its own in the temporary folder.
  const auto picture = [this](const char* name, const char* format) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const std::string path = dir.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), format));
    return path;
  };
  const std::string pict = dir.file("plasma.pct");
  test::writeFile(pict, test::pictFixture("plasma.pct"));
  // (Qt writes no GIF: one pixel of a two-colour table, by hand.)
  const std::string gif = dir.file("a.gif");
  test::writeFile(gif, std::string("GIF89a\x01\0\x01\0\x80\0\0"                // one pixel, a table of two
                                   "\0\0\0\xFF\xFF\xFF"                           // black, white
                                   ",\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",  // the pixel, the end
                                   35));
  const struct Case {
    const char* what;
    const DecoderProgram& program;
    std::string input;
    const char* format;  // the picture decoder's argument; none for the PICT decoder
    int width;
  } cases[] = {
      {"PICT", kPictDecoder, pict, nullptr, 40},
      {"PNG", kPictureDecoder, picture("a.png", "PNG"), "png", 20},
      {"JPEG", kPictureDecoder, picture("a.jpg", "JPEG"), "jpeg", 20},
      {"BMP", kPictureDecoder, picture("a.bmp", "BMP"), "bmp", 20},
      {"GIF", kPictureDecoder, gif, "gif", 1},
  };
  const std::string temporary = dir.file("tmp");
  std::filesystem::create_directory(temporary);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  environment.insert("TMPDIR", QString::fromStdString(temporary));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(QString::fromStdString(test::ScopedDecoders::built(c.program)));
    if (c.format) process.setArguments({c.format, QString::number(std::filesystem::file_size(c.input))});
    process.setStandardInputFile(QString::fromStdString(c.input));
    process.start();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    const std::string answer = process.readAllStandardOutput().toStdString();
    const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), c.program);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, DecoderStatus::Ok);
    EXPECT_EQ(reply->width, c.width);
  }
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

TEST_F(DecoderPrograms, ABrokenStandardErrorEndsNeitherDecoder) {
  // A JPEG with two stray bytes before a marker: the picture decoder says so
  // on its standard error (Qt's JPEG reader does), and decodes it all the
  // same. Its standard error is a pipe whose reader has gone, and it starts
  // with SIGPIPE not ignored.
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  std::string jpeg = test::encoded(image, "JPEG");
  const size_t scan = jpeg.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  ASSERT_GT(scan, 0u);
  jpeg.insert(scan, "\x12\x34", 2);
  const std::string path = dir.file("stray.jpg");
  test::writeFile(path, jpeg);
  int broken[2];
  ASSERT_EQ(::pipe2(broken, O_CLOEXEC), 0);
  ::close(broken[0]);
  QProcess process;
  process.setChildProcessModifier([fd = broken[1]] {
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(fd, STDERR_FILENO);
  });
  ASSERT_TRUE(decode(process, path, "jpeg"));
  ::close(broken[1]);
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  const std::string answer = process.readAllStandardOutput().toStdString();
  const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), kPictureDecoder);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, DecoderStatus::Ok);
  EXPECT_EQ(reply->width, 20);
}

TEST_F(DecoderPrograms, APictureFileCutShortIsDamagedNotShownInPart) {
  // 800 x 600 pixels, cut to their first 2000 bytes, as `head -c 2000`
  // does: Qt's readers would show the part there, the rest grey or black.
  QImage image(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * y) & 0xFF));
  const struct Case {
    const char* format;
    std::string bytes;
  } cases[] = {
      {"jpeg", test::encoded(image, "JPEG")},
      {"gif", test::gifBytes(800, 600, [](int x, int y) { return uint8_t((x + y) & 0xFF); })},
      {"bmp", test::encoded(image, "BMP")},
      {"png", test::encoded(image, "PNG")},
  };
  for (const Case& c : cases) {
    for (const bool cut : {false, true}) {
      SCOPED_TRACE(std::string(c.format) + (cut ? ", cut" : ", whole"));
      const std::string bytes = cut ? c.bytes.substr(0, 2000) : c.bytes;
      const std::string path = dir.file(std::string("picture.") + c.format);
      test::writeFile(path, bytes);
      QProcess process;
      ASSERT_TRUE(decode(process, path, c.format));
      EXPECT_EQ(process.exitCode(), 0);
      const std::string answer = process.readAllStandardOutput().toStdString();
      const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), kPictureDecoder);
      ASSERT_TRUE(reply);
      EXPECT_EQ(reply->status, cut ? DecoderStatus::Damaged : DecoderStatus::Ok);
    }
  }
}

namespace {

// A BMP of run-length data, 8 bits a pixel (4 bits with 4), of width x
// height pixels, its colour table the colours given.
std::string runLengthBmp(int32_t width, int32_t height, uint16_t bits, const std::vector<QRgb>& colours,
                         const std::string& runs) {
  std::string table;
  for (const QRgb c : colours) table += {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), '\0'};
  std::string bmp = test::bmpHead(width, height, bits, 40, bits == 4 ? 2 : 1);
  bmp.replace(10, 4, test::le32(int32_t(bmp.size() + table.size())));  // where the pixels begin
  bmp.replace(46, 4, test::le32(int32_t(colours.size())));            // the colours used
  return bmp + table + runs;
}

const std::vector<QRgb> kRunColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

}  // namespace

// A picture whose pixels are all in the file is shown, whatever it lacks
// after them: a GIF's trailer, the padding of a BMP's last row, the
// end-of-bitmap pair of run-length data whose rows have all ended. One
// whose pixels end early is damaged: cut inside them, or a JPEG's scan
// whose data stops before its end marker (libjpeg would fill the rest with
// grey).
TEST_F(DecoderPrograms, APictureWholeUpToItsPixelsIsShownAndOneEndedEarlyIsNot) {
  const auto filled = [](QImage image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 40, y * 60, (x * y * 30) & 0xFF));
    return image;
  };
  // (Of more than 16 colours, which Qt writes at 8 bits a pixel.)
  QImage indexed(5, 3, QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (int i = 0; i < 20; ++i) colours.push_back(qRgb(i * 12, 255 - i * 12, i * 5));
  indexed.setColorTable(colours);
  for (int y = 0; y < indexed.height(); ++y)
    for (int x = 0; x < indexed.width(); ++x) indexed.setPixel(x, y, uint(x * 3 + y));
  // Rows of 15 and 5 bytes, each padded to 16 and 8.
  const std::string rgb = test::encoded(filled(QImage(5, 3, QImage::Format_RGB32)), "BMP");
  const std::string eightBits = test::encoded(indexed, "BMP");
  const std::string gif = test::gifBytes(40, 30, [](int x, int y) { return uint8_t(x * 5 + y); });
  QImage large(320, 240, QImage::Format_RGB32);
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
  const std::string jpeg = test::encoded(large, "JPEG");
  const size_t scan = jpeg.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  // Bottom row first: green, blue, white, each row ended, and no end pair.
  const std::string rows = std::string("\x04\x01\x00\x00\x04\x02\x00\x00\x04\x03\x00\x00", 12);
  // The same at 4 bits a pixel: two of each colour in a byte.
  const std::string nibbleRows = std::string("\x04\x11\x00\x00\x04\x22\x00\x00\x04\x33\x00\x00", 12);
  const QImage byRows = [] {
    QImage image(4, 3, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
      image.setPixel(x, 2, qRgb(0, 255, 0));
      image.setPixel(x, 1, qRgb(0, 0, 255));
      image.setPixel(x, 0, qRgb(255, 255, 255));
    }
    return image;
  }();
  const struct Case {
    const char* what;
    const char* format;
    std::string bytes;
    QImage shown;  // null: damaged
  } cases[] = {
      {"a GIF without its trailer", "gif", gif.substr(0, gif.size() - 1),
       QImage::fromData(QByteArray::fromStdString(gif), "GIF")},
      {"a BMP without its last row's padding", "bmp", rgb.substr(0, rgb.size() - 1),
       QImage::fromData(QByteArray::fromStdString(rgb), "BMP")},
      {"a BMP of 8 bits without its last row's padding", "bmp", eightBits.substr(0, eightBits.size() - 3),
       QImage::fromData(QByteArray::fromStdString(eightBits), "BMP")},
      {"a run-length BMP whose rows end without the end pair", "bmp", runLengthBmp(4, 3, 8, kRunColours, rows),
       byRows},
      {"a run-length BMP of 4 bits whose rows end without the end pair", "bmp",
       runLengthBmp(4, 3, 4, kRunColours, nibbleRows), byRows},
      {"a BMP cut in its last row", "bmp", rgb.substr(0, rgb.size() - 2), QImage()},
      {"a GIF cut in its image", "gif", gif.substr(0, gif.size() - 3), QImage()},
      {"a run-length BMP cut before its last row's end", "bmp",
       runLengthBmp(4, 3, 8, kRunColours, rows.substr(0, rows.size() - 1)), QImage()},
      {"a JPEG whose scan's data stops before its end marker", "jpeg",
       jpeg.substr(0, scan + (jpeg.size() - scan) / 3) + "\xFF\xD9", QImage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file(std::string("picture.") + c.format);
    test::writeFile(path, c.bytes);
    QProcess process;
    ASSERT_TRUE(decode(process, path, c.format));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string answer = process.readAllStandardOutput().toStdString();
    const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), kPictureDecoder);
    ASSERT_TRUE(reply);
    if (c.shown.isNull()) {
      EXPECT_EQ(reply->status, DecoderStatus::Damaged);
      continue;
    }
    EXPECT_EQ(reply->status, DecoderStatus::Ok);
    if (reply->status != DecoderStatus::Ok) continue;
    ASSERT_EQ(reply->width, c.shown.width());
    ASSERT_EQ(reply->height, c.shown.height());
    for (int y = 0; y < c.shown.height(); ++y)
      for (int x = 0; x < c.shown.width(); ++x)
        ASSERT_EQ(reply->colourAt(x, y), c.shown.pixel(x, y) | 0xFF000000u) << x << ", " << y;
  }
}

// libjpeg's word that a scan's data stopped early is heard whatever the
// logging rules the decoder inherits say, and is not written where they
// say no.
TEST_F(DecoderPrograms, AJpegWhoseScanStopsEarlyIsDamagedWhateverTheLoggingRules) {
  QImage image(320, 240, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
  const std::string jpeg = test::encoded(image, "JPEG");
  const size_t scan = jpeg.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  const std::string path = dir.file("early.jpg");
  test::writeFile(path, jpeg.substr(0, scan + (jpeg.size() - scan) / 3) + "\xFF\xD9");
  for (const char* rules : {"*.warning=false", "qt.gui.imageio.jpeg.warning=false"}) {
    SCOPED_TRACE(rules);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", rules);
    QProcess process;
    process.setProcessEnvironment(environment);
    ASSERT_TRUE(decode(process, path, "jpeg"));
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    const std::string answer = process.readAllStandardOutput().toStdString();
    const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), kPictureDecoder);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, DecoderStatus::Damaged);
  }
}

// The pixels a BMP's run-length data skips (by a move, a row ended early,
// the picture ended early) are colour 0, every time, whatever memory the
// decoder is given: here it is filled with other bytes as it is allocated.
TEST_F(DecoderPrograms, ThePixelsRunLengthDataSkipsAreColourZero) {
  // Bottom row: two green, then its end; a move 2 right and 1 up (the
  // middle row skipped); two white in the top row; the end.
  const std::string moves = std::string("\x02\x01\x00\x00\x00\x02\x02\x01\x02\x03\x00\x01", 12);
  // 4 bits: the same.
  const std::string nibbleMoves = std::string("\x02\x11\x00\x00\x00\x02\x02\x01\x02\x33\x00\x01", 12);
  // The bottom row alone, then the end.
  const std::string early = std::string("\x04\x01\x00\x01", 4);
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
  const struct Case {
    const char* what;
    std::string bytes;
    std::vector<QRgb> top, middle, bottom;
  } cases[] = {
      {"moves", runLengthBmp(4, 3, 8, kRunColours, moves), {red, red, white, white}, {red, red, red, red},
       {green, green, red, red}},
      {"moves at 4 bits", runLengthBmp(4, 3, 4, kRunColours, nibbleMoves), {red, red, white, white},
       {red, red, red, red}, {green, green, red, red}},
      {"the picture ended early", runLengthBmp(4, 3, 8, kRunColours, early), {red, red, red, red},
       {red, red, red, red}, {green, green, green, green}},
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MALLOC_PERTURB_", "90");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("moves.bmp");
    test::writeFile(path, c.bytes);
    QProcess process;
    process.setProcessEnvironment(environment);
    ASSERT_TRUE(decode(process, path, "bmp"));
    const std::string answer = process.readAllStandardOutput().toStdString();
    const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), kPictureDecoder);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, DecoderStatus::Ok);
    ASSERT_EQ(reply->width, 4);
    ASSERT_EQ(reply->height, 3);
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(reply->colourAt(x, 0), c.top[size_t(x)] | 0xFF000000u) << x;
      EXPECT_EQ(reply->colourAt(x, 1), c.middle[size_t(x)] | 0xFF000000u) << x;
      EXPECT_EQ(reply->colourAt(x, 2), c.bottom[size_t(x)] | 0xFF000000u) << x;
    }
  }
}

TEST_F(DecoderPrograms, APictureIsAnsweredInAFormatTheEditorPaintsAsItIs) {
  // Pictures of 8 bits a pixel stay so (a 1-bit one becomes one of 256
  // colours, a 16-bit grey one 8-bit grey); others are 32-bit, with alpha
  // where they have it.
  const auto filled = [](QImage image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, QColor(x * 20, y * 30, 100, 55 + x * 10));
    return image;
  };
  QImage indexed(7, 5, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgba(0, 0, 255, 128)});
  for (int y = 0; y < indexed.height(); ++y)
    for (int x = 0; x < indexed.width(); ++x) indexed.setPixel(x, y, uint((x + y) % 3));
  QImage mono(7, 5, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < mono.height(); ++y)
    for (int x = 0; x < mono.width(); ++x) mono.setPixel(x, y, uint((x ^ y) & 1));
  const struct Case {
    const char* what;
    QImage image;
    const char* format;
    PixelFormat answered;
  } cases[] = {
      {"grey", filled(QImage(7, 5, QImage::Format_Grayscale8)), "PNG", PixelFormat::Grey8},
      {"16-bit grey", filled(QImage(7, 5, QImage::Format_Grayscale16)), "PNG", PixelFormat::Grey8},
      {"256 colours", indexed, "PNG", PixelFormat::Indexed8},
      {"2 colours", mono, "BMP", PixelFormat::Indexed8},
      {"colour", filled(QImage(7, 5, QImage::Format_RGB32)), "PNG", PixelFormat::Rgb32},
      {"colour with alpha", filled(QImage(7, 5, QImage::Format_ARGB32)), "PNG", PixelFormat::Argb32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file(std::string("picture.") + c.format);
    ASSERT_TRUE(c.image.save(QString::fromStdString(path), c.format));
    const QImage expected(QString::fromStdString(path));
    QProcess process;
    ASSERT_TRUE(decode(process, path, QString(c.format).toLower()));
    const std::string answer = process.readAllStandardOutput().toStdString();
    const std::optional<DecoderReply> reply = readDecoderReply(test::byteSpan(answer), kPictureDecoder);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, DecoderStatus::Ok);
    EXPECT_EQ(reply->format, c.answered);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const QRgb want = c.answered == PixelFormat::Grey8 ? expected.convertToFormat(QImage::Format_Grayscale8).pixel(x, y)
                                                           : expected.pixel(x, y);
        EXPECT_EQ(reply->colourAt(x, y), want) << x << ", " << y;
      }
  }
}
