// On a desktop scaled by 1.5 every layout pixel still covers whole device
// pixels: a 1-pixel checker pattern, drawn as a picture and with the drawing
// calls, comes out as an even checker of 2 x 2 blocks, not smeared into grey
// or into columns of 1 and 2 pixels.
//
// These run in a process of their own started with QT_SCALE_FACTOR=1.5 (the
// ctest entry gui_tests_scaled); elsewhere they skip.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace torvek;
using platform::Canvas;

namespace {

constexpr int kSide = 16;

bool blackAt(int x, int y) { return (x + y) % 2 == 0; }

platform::PicturePtr checkerPicture() {
  platform::PicturePtr picture = platform::Picture::create(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) picture->setPixel(x, y, blackAt(x, y) ? 0x000000 : 0xFFFFFF);
  return picture;
}

// Every device pixel of the grab is pure black or white, in blocks of
// ratio x ratio device pixels per layout pixel.
void expectEvenChecker(const QPixmap& grab, const char* what) {
  const int ratio = qRound(grab.devicePixelRatio());
  ASSERT_EQ(grab.devicePixelRatio(), ratio) << what << ": a fractional device pixel ratio";
  const QImage image = grab.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.width(), kSide * ratio) << what;
  int wrong = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb want = blackAt(x / ratio, y / ratio) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
      if ((image.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF)) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << what;
}

class ScaledDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
      GTEST_SKIP() << "runs under QT_SCALE_FACTOR=1.5 (ctest gui_tests_scaled)";
  }
};

}  // namespace

TEST_F(ScaledDesktop, TheScaleIsRoundedToWholeDevicePixels) {
  QWidget window;
  window.resize(40, 40);
  window.show();
  EXPECT_EQ(window.devicePixelRatioF(), 2.0);
}

TEST_F(ScaledDesktop, AOnePixelCheckerStaysEven) {
  QWidget window;
  window.resize(2 * kSide + 10, kSide + 10);
  auto* backdrop = new Canvas(&window);
  backdrop->setGeometry(0, 0, kSide, kSide);
  backdrop->setBackdrop(checkerPicture());
  auto* drawn = new Canvas(&window);
  drawn->setGeometry(kSide + 5, 0, kSide, kSide);
  drawn->onPaint = [](platform::Graphics& g) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        g.setForeColor(blackAt(x, y) ? 0x000000 : 0xFFFFFF);
        if (x % 3 == 0) {
          g.fillRect(x, y, 1, 1);
        } else {
          g.drawLine(x, y, x, y);
        }
      }
  };
  window.show();
  expectEvenChecker(backdrop->grab(), "backdrop picture");
  expectEvenChecker(drawn->grab(), "drawing calls");
}
