#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "WindowTestHelpers.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/LineControl.h"
#include "platform/PictureClipboard.h"
#include "platform/PopupMenuControl.h"
#include "platform/TabPanelControl.h"
#include "platform/WheelOver.h"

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

// The wheel over a pop-up the user has not chosen neither changes its
// choice nor gives it the focus; once it has the focus, it steps its choice.
TEST(PopupMenuControl, TakesTheWheelOnlyWithTheFocus) {
  QWidget window;
  window.resize(200, 100);
  auto* field = new QLineEdit(&window);
  auto* popup = new platform::PopupMenuControl(&window);
  popup->addItems({QStringLiteral("Version: WaR / TLD"), QStringLiteral("Version: LSA")});
  popup->setGeometry(10, 40, 150, 20);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  auto wheel = [&] {
    const QPoint at = popup->mapTo(&window, popup->rect().center());
    QWheelEvent e(QPointF(at), QPointF(window.mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    test::sendAsFromTheDesktop(window.windowHandle(), &e);
  };
  wheel();
  EXPECT_EQ(popup->currentIndex(), 0);
  EXPECT_TRUE(field->hasFocus());
  popup->setFocus();
  wheel();
  EXPECT_EQ(popup->currentIndex(), 1);
}

// The same for a tab panel's tab row: a turn over it on the way switches no
// page and gives it no focus, either way round; focused, it steps the pages.
TEST(TabPanelControl, TakesTheWheelOnlyWithTheFocus) {
  QWidget window;
  window.resize(300, 150);
  auto* field = new QLineEdit(&window);
  auto* tabs = new platform::TabPanelControl(&window);
  for (const char* caption : {"Maps on StratMap", "Arrows on StratMap", "Naval Maps"})
    tabs->addTab(new QWidget(), QString::fromUtf8(caption));
  tabs->setGeometry(10, 40, 280, 100);
  tabs->setCurrentIndex(1);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  for (int delta : {-120, 120}) {
    test::wheelOverControl(tabs->tabBar(), delta);
    EXPECT_EQ(tabs->currentIndex(), 1) << delta;
    EXPECT_TRUE(field->hasFocus()) << delta;
  }
  tabs->setFocus();
  test::wheelOverControl(tabs->tabBar(), -120);
  EXPECT_EQ(tabs->currentIndex(), 2);
  test::wheelOverControl(tabs->tabBar(), 120);
  EXPECT_EQ(tabs->currentIndex(), 1);
}

// Its tab row is drawn as a tab panel's own: the same pixels as Qt's.
TEST(TabPanelControl, LooksLikeAPlainTabPanel) {
  QWidget window;
  window.resize(300, 100);
  QTabWidget plain(&window);
  platform::TabPanelControl ours(&window);
  for (QTabWidget* tabs : {&plain, static_cast<QTabWidget*>(&ours)}) {
    for (const char* caption : {"General", "BTD Input", "BTD Colors"})
      tabs->addTab(new QWidget(), QString::fromUtf8(caption));
    tabs->setGeometry(0, 0, 300, 100);
  }
  ours.hide();
  window.show();
  const QImage expected = plain.grab().toImage();
  plain.hide();
  ours.show();
  EXPECT_EQ(ours.grab().toImage(), expected);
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
  auto back = platform::clipboardPicture().decoded;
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
