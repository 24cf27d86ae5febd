// A JPEG, GIF or BMP file that ends before its picture does is refused as a
// damaged file of its format, naming the file, never shown in part.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <optional>
#include <string>

#include "pictures/ui/PictureFiles.h"
#include "support/GifBytes.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/EncodedPictures.h"

using namespace torvek;

TEST(PictureReadCutShort, AFileCutShortIsRefusedAsDamaged) {
  test::TempDir dir;
  test::ScopedDecoders decoders;
  QImage image(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
  const struct Case {
    const char* name;
    std::string bytes;
    const char* format;
  } cases[] = {
      {"cut.jpg", test::encoded(image, "JPEG"), "JPEG"},
      {"cut.gif", test::gifBytes(800, 600, [](int x, int y) { return uint8_t(x ^ y); }), "GIF"},
      {"cut.bmp", test::encoded(image, "BMP"), "BMP"},
  };
  QObject owner;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As `head -c 2000` leaves it.
    const std::string path = dir.file(c.name);
    test::writeFile(path, c.bytes.substr(0, 2000));
    std::optional<PictureOutcome> outcome;
    readPictureFile(path, &owner, [&outcome](const PictureOutcome& o) { outcome = o; });
    ASSERT_TRUE(QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 60000));
    EXPECT_EQ(outcome->picture, nullptr);
    EXPECT_EQ(outcome->refusal, std::string("ReadPicture: ") + c.name + " cannot be read as a " + c.format +
                                    " picture: the file is damaged.");
  }
}
