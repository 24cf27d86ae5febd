// The icon that reads its picture files only when a size is asked for: it
// must answer exactly as a QIcon given every file at once, and read a file
// no earlier than the first request it serves.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "platform/IconFiles.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

const std::vector<int> kSizes = {16, 24, 32, 48, 64, 128};

// A picture of side pixels that tells its size by its colour, with a
// diagonal that shows how it was scaled.
QImage sizedPicture(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(QColor::fromHsv(side * 2 % 360, 200, 220));
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawLine(0, 0, side - 1, side - 1);
  return image;
}

QString pattern(const test::TempDir& dir) { return QString::fromStdString(dir.path()) + QStringLiteral("/icon-%1.png"); }

void writePicture(const test::TempDir& dir, int side) {
  ASSERT_TRUE(sizedPicture(side).save(pattern(dir).arg(side), "PNG"));
}

QImage pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(IconFiles, AnswersAsAnIconGivenEveryFileAtOnce) {
  test::TempDir dir;
  for (int side : kSizes) writePicture(dir, side);
  QIcon eager;
  for (int side : kSizes) eager.addFile(pattern(dir).arg(side), QSize(side, side));
  const QIcon lazy = platform::iconFromFiles(pattern(dir), kSizes);

  EXPECT_FALSE(lazy.isNull());
  for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
      EXPECT_EQ(lazy.availableSizes(mode, state), eager.availableSizes(mode, state)) << mode << state;
      for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(40, 40), QSize(64, 64),
                               QSize(100, 100), QSize(128, 128), QSize(200, 200), QSize(20, 40), QSize(40, 20)}) {
        EXPECT_EQ(lazy.actualSize(size, mode, state), eager.actualSize(size, mode, state))
            << size.width() << "x" << size.height() << " mode " << mode << " state " << state;
        EXPECT_EQ(pixels(lazy.pixmap(size, mode, state)), pixels(eager.pixmap(size, mode, state)))
            << size.width() << "x" << size.height() << " mode " << mode << " state " << state;
      }
    }
  }
  // Painted into a rectangle, as a control draws it.
  QImage painted[2];
  for (int i = 0; i < 2; ++i) {
    painted[i] = QImage(50, 50, QImage::Format_ARGB32);
    painted[i].fill(Qt::white);
    QPainter p(&painted[i]);
    (i == 0 ? lazy : eager).paint(&p, QRect(5, 5, 40, 40));
  }
  EXPECT_EQ(painted[0], painted[1]);
}

TEST(IconFiles, ReadsAFileOnlyWhenASizeItServesIsAskedFor) {
  test::TempDir dir;
  // No file is there yet: the icon is built without reading any.
  const QIcon icon = platform::iconFromFiles(pattern(dir), kSizes);
  ASSERT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(kSizes.size()));
  writePicture(dir, 32);
  EXPECT_EQ(pixels(icon.pixmap(QSize(32, 32))), sizedPicture(32));
  writePicture(dir, 16);
  EXPECT_EQ(pixels(icon.pixmap(QSize(16, 16))), sizedPicture(16));
  // A copy shares what was read and reads the rest alike.
  const QIcon copy = icon;
  writePicture(dir, 128);
  EXPECT_EQ(pixels(copy.pixmap(QSize(128, 128))), sizedPicture(128));
}
