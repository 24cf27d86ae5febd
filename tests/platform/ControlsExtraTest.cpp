#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/LineControl.h"
#include "platform/PictureClipboard.h"

using namespace torvek;

TEST(LineControl, CoversItsLineAndPaintsIt) {
  QWidget parent;
  parent.resize(100, 100);
  auto* line = new platform::LineControl(&parent);
  line->setColor(0x102030);
  line->setLineWidth(2);
  line->setPoints(10, 80, 10, 20);  // a vertical border line, drawn upwards
  EXPECT_EQ(line->geometry(), QRect(10, 20, 2, 62));  // the pen hangs right and down
  const QImage shot = parent.grab().toImage();
  EXPECT_EQ(shot.pixel(11, 50) & 0xFFFFFF, 0x102030u);
  EXPECT_NE(shot.pixel(12, 50) & 0xFFFFFF, 0x102030u);
}

TEST(Keyboard, FollowsArrowKeysByTheirMacCodes) {
  platform::followKeyboard();
  QWidget target;
  EXPECT_FALSE(platform::keyDown(0x7B));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
  EXPECT_TRUE(platform::keyDown(0x7B));
  EXPECT_FALSE(platform::keyDown(0x7C));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &release);
  EXPECT_FALSE(platform::keyDown(0x7B));
  EXPECT_EQ(platform::qtKeyForMacKeyCode(0x7E), Qt::Key_Up);
  EXPECT_EQ(platform::qtKeyForMacKeyCode(0x00), 0);
  EXPECT_FALSE(platform::keyDown(0x00));
}

TEST(PictureClipboard, PicturesGoAndComeBack) {
  auto pic = platform::Picture::create(3, 2);
  pic->setPixel(2, 1, 0xABCDEF);
  platform::setClipboardPicture(*pic);
  auto back = platform::clipboardPicture();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixel(2, 1), 0xABCDEFu);
}

TEST(Canvas, DrawNowPaintsOverTheCanvasOnce) {
  platform::Canvas canvas;
  canvas.resize(10, 10);
  canvas.show();
  QCoreApplication::processEvents();  // shown on screen
  bool drew = false;
  canvas.drawNow([&](platform::Graphics& g) {
    drew = true;
    g.setForeColor(0xFF0000);
    g.fillRect(0, 0, 10, 10);
  });
  EXPECT_TRUE(drew);
  drew = false;
  canvas.repaint();
  EXPECT_FALSE(drew);  // gone with the next repaint
}
