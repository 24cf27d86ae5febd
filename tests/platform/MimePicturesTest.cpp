// A picture another program offers in a drag or on the clipboard is taken
// as the bytes of the best format it offers that Qt reads, never decoded
// here; one this program made is taken decoded, as it is.

#include "platform/MimePictures.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/PictureClipboard.h"
#include "support/ui/EncodedPictures.h"
#include "support/ui/OtherProgramsData.h"

using namespace torvek;
using test::OtherProgramsData;

// Each case lists the offered MIME types in order, with their bytes. PNG wins, then JPEG, then
// BMP, then the first other type Qt reads, in offered order. A type whose bytes are empty is
// passed over, and nothing is ever decoded, so decodings stays 0.
TEST(MimePictures, AnotherProgramsPictureIsTheBytesOfItsBestFormatNeverDecoded) {
  // Only this case carries real PNG bytes; the others hold single letters, which is enough since
  // nothing parses them.
  const QByteArray png = [] {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return QByteArray::fromStdString(test::encoded(image, "PNG"));
  }();
  const struct Case {
    const char* what;
    OtherProgramsData::Offered offered;
    // offersPicture stays true when a picture type Qt reads is offered, even if it gives no bytes,
    // as the "none that gives bytes" case shows.
    bool offers;
    std::string format;  // empty: none taken
    QByteArray bytes;
  } cases[] = {
      {"PNG first", {{"image/bmp", "B"}, {"image/png", png}}, true, "png", png},
      {"then JPEG", {{"image/gif", "G"}, {"image/jpeg", "J"}, {"image/bmp", "B"}}, true, "jpg", "J"},
      {"then BMP", {{"image/gif", "G"}, {"image/bmp", "B"}}, true, "bmp", "B"},
      {"one Qt reads", {{"image/x-xcf", "X"}, {"image/gif", "G"}}, true, "gif", "G"},
      {"others in order", {{"image/x-portable-pixmap", "P"}, {"image/x-icon", "I"}}, true, "ppm", "P"},
      {"one that gives no bytes", {{"image/png", ""}, {"image/bmp", "B"}}, true, "bmp", "B"},
      {"none that gives bytes", {{"image/png", ""}}, true, "", ""},
      {"none Qt reads", {{"image/x-xcf", "X"}}, false, "", ""},
      {"no picture", {{"text/plain", "png"}}, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OtherProgramsData data(c.offered);
    EXPECT_EQ(platform::offersPicture(&data), c.offers);
    const platform::OfferedPicture picture = platform::offeredPicture(&data);
    // offered() is true exactly when a format was taken.
    EXPECT_EQ(picture.offered(), !c.format.empty());
    EXPECT_EQ(picture.format, c.format);
    EXPECT_EQ(picture.bytes, c.bytes);
    EXPECT_EQ(picture.decoded, nullptr);
    EXPECT_EQ(data.decodings(), 0);
  }
  // Null data gives neither an offer nor a picture.
  EXPECT_FALSE(platform::offeredPicture(nullptr).offered());
  EXPECT_FALSE(platform::offersPicture(nullptr));
}

// Data built with setImageData carries a QImage, so it comes back decoded with an empty format.
TEST(MimePictures, ThisProgramsPictureIsTakenDecodedAndADropHandsEitherOn) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(0xFF123456);
  QMimeData own;
  own.setImageData(image);
  const platform::OfferedPicture taken = platform::offeredPicture(&own);
  ASSERT_NE(taken.decoded, nullptr);
  // The fill was 0xFF123456, and the alpha byte drops on reading, leaving 0x123456.
  EXPECT_EQ(taken.decoded->pixel(2, 1), 0x123456u);
  EXPECT_TRUE(taken.format.empty());

  // Dropped on a canvas, each as it is; the clipboard gives the same.
  platform::Canvas canvas;
  std::vector<platform::OfferedPicture> drops;
  canvas.onDropPicture = [&drops](const platform::OfferedPicture& picture) { drops.push_back(picture); };
  canvas.setAcceptsDrops(true);
  const OtherProgramsData other(OtherProgramsData::Offered{{"image/gif", "G"}});
  // The canvas accepts both drags on enter and passes each OfferedPicture on unchanged: ours
  // decoded, the other's as gif bytes.
  for (const QMimeData* data : {static_cast<const QMimeData*>(&own), static_cast<const QMimeData*>(&other)}) {
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &drop);
  }
  ASSERT_EQ(drops.size(), 2u);
  ASSERT_NE(drops[0].decoded, nullptr);
  EXPECT_EQ(drops[0].decoded->width(), 3);
  EXPECT_EQ(drops[1].format, "gif");
  EXPECT_EQ(drops[1].bytes, "G");
  EXPECT_EQ(other.decodings(), 0);

  auto* copied = new OtherProgramsData(OtherProgramsData::Offered{{"image/jpeg", "J"}});
  QGuiApplication::clipboard()->setMimeData(copied);
  // The clipboard follows the same choice, so offered JPEG comes back as "jpg" bytes, undecoded.
  const platform::OfferedPicture pasted = platform::clipboardPicture();
  EXPECT_EQ(pasted.format, "jpg");
  EXPECT_EQ(pasted.bytes, "J");
  EXPECT_EQ(copied->decodings(), 0);
  // Clearing keeps this data off the clipboard for later tests.
  QGuiApplication::clipboard()->clear();
}
