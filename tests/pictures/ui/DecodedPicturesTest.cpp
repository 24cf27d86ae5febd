// A decoder's picture is taken as it answered: in its own format (8 bits a
// pixel stay 8 bits), its rows where they lie in the answer, never copied on
// the window's thread; and a picture file of 8 bits a pixel reaches the
// window so.

#include "pictures/ui/DecodedPictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <optional>
#include <string>

#include "pictures/ui/PictureFiles.h"
#include "support/DecoderAnswers.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"

using namespace torvek;
using test::machine32;

// Each answer is a reply head for a 3 x 2 picture, then a colour table for Indexed8 only, then the
// rows.
TEST(DecodedPictures, APictureIsTakenInItsFormatWithItsRowsWhereTheyLie) {
  std::string table;
  // Entry i is opaque, with red i and blue 255 - i.
  for (uint32_t i = 0; i < kDecoderReplyColours; ++i) table += machine32(0xFF000000u | i << 16 | (255 - i));
  const std::string narrow = std::string("\x00\x10\xFF\x00\x20\x30\x40\x00", 8);  // 3 x 2, rows of 4
  // Six 32-bit pixels with no padding; the second has alpha 0x80, and the last three have alpha 0.
  const std::string wide = machine32(0xFF102030) + machine32(0x80405060) + machine32(0xFF000000) + machine32(1) + machine32(2) + machine32(3);
  const struct Case {
    PixelFormat format;
    std::string colours;
    std::string rows;
    QImage::Format shown;
  } cases[] = {
      {PixelFormat::Rgb32, "", wide, QImage::Format_RGB32},
      {PixelFormat::Argb32, "", wide, QImage::Format_ARGB32},
      {PixelFormat::Grey8, "", narrow, QImage::Format_Grayscale8},
      {PixelFormat::Indexed8, table, narrow, QImage::Format_Indexed8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.format));
    const auto answer = test::decoderAnswer(decoderReplyHead(DecoderStatus::Ok, c.format, 3, 2) + c.colours + c.rows);
    ASSERT_NE(answer, nullptr);
    const std::optional<DecoderReply> reply = readDecoderReply(answer->bytes(), kPictureDecoder);
    ASSERT_TRUE(reply);
    const platform::PicturePtr picture = pictureOfReply(answer, *reply);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image().format(), c.shown);
    // Equal addresses mean the image's pixels are the reply's own row bytes, not a copy of them.
    EXPECT_EQ(picture->image().constBits(), reply->rows.data());
    // Comparing with colourAt rather than raw bytes also covers the padding byte that ends each
    // 4-byte narrow row and the table lookup for Indexed8.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->image().pixel(x, y), reply->colourAt(x, y)) << x << ", " << y;
  }
}

TEST(DecodedPictures, APictureFileOfEightBitsAPixelReachesTheWindowSo) {
  test::TempDir dir;
  test::ScopedDecoders decoders;
  QImage grey(64, 48, QImage::Format_Grayscale8);
  // x * 4 + y runs past 255 and wraps as uchar (63 * 4 + 47 = 299 becomes 43); only equality with
  // the saved image is checked.
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) grey.scanLine(y)[x] = uchar(x * 4 + y);
  QImage indexed(64, 48, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
  for (int y = 0; y < indexed.height(); ++y)
    for (int x = 0; x < indexed.width(); ++x) indexed.scanLine(y)[x] = uchar((x + y) % 3);
  QObject owner;
  // Each image is saved as a PNG and read back through readPictureFile, whose outcome arrives
  // later through the callback, waited for up to 60 seconds.
  for (const auto& [name, image] : {std::pair{"grey.png", grey}, {"indexed.png", indexed}}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    std::optional<PictureOutcome> outcome;
    readPictureFile(path, &owner, [&outcome](const PictureOutcome& o) { outcome = o; });
    ASSERT_TRUE(QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 60000));
    ASSERT_NE(outcome->picture, nullptr) << outcome->refusal;
    // The picture keeps the file's 8-bit format instead of being widened to 32 bits.
    EXPECT_EQ(outcome->picture->image().format(), image.format());
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ASSERT_EQ(outcome->picture->image().pixel(x, y), image.pixel(x, y));
  }
}
