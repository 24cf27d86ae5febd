/*
 * Tests the About window: its texts, size and starting picture, the labels whose clicks swap the
 * picture on its icon canvas, the menu action that shows the one window and makes a fresh one once
 * it is closed, its window flags, and closing it from the menu or by shortcut. Every test first
 * delivers the application's open event, and the window is reached through its singleton or found
 * among the open windows.
 */
#include "helpwindows/WindowAbout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <functional>
#include <vector>

#include "../app/AppTestFixture.h"
#include "core/AppVersion.h"
#include "artwork/AppPictures.h"
#include "btdwindow/WindowBTDEdit.h"
#include "platform/MenuBarView.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"

using namespace torvek;
using platform::control;

namespace {

class AboutWindowTest : public test::AppTest {
 protected:
  // Windows open once the application has had its open event.
  void SetUp() override {
    AppTest::SetUp();
    app->deliverOpenEvent();
  }

  // The press lands at (3, 3) inside the label, its global point mapped from there, and is sent
  // directly, so the picture has changed when press returns. A missing label fails the test with
  // its name but returns only from press.
  static void press(WindowAbout& w, const char* name, int index = -1) {
    QLabel* l = index < 0 ? control<QLabel>(&w, name) : control<QLabel>(&w, name, index);
    ASSERT_NE(l, nullptr) << name;
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), l->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(l, &down);
  }
  // The backdrop of the icon canvas is what the tests compare with the artwork's pictures.
  static platform::PicturePtr shown(WindowAbout& w) { return w.iconCanvas()->backdrop(); }
};

TEST_F(AboutWindowTest, ShowsNameVersionAndTextsAndStartsHidden) {
  WindowAbout& w = WindowAbout::instance();
  EXPECT_TRUE(w.isOpened());
  // instance() builds the window, but it stays hidden until shown.
  EXPECT_FALSE(w.isVisible());  // the caller shows it
  EXPECT_EQ(w.title(), "About TORVEK 2009");
  EXPECT_EQ(control<QLabel>(&w, "StaticTextMainTitle")->text(), "TORVEK 2009");
  EXPECT_EQ(control<QLabel>(&w, "StaticTextVersion")->text().toStdString(), formatAppVersion(appVersion()));
  EXPECT_FALSE(control<QLabel>(&w, "StaticText1")->text().isEmpty());
  EXPECT_FALSE(control<QLabel>(&w, "StaticText2")->text().isEmpty());
  EXPECT_FALSE(control<QLabel>(&w, "StaticTextLink", 1)->text().isEmpty());
  EXPECT_EQ(w.windowWidth(), 340);
  EXPECT_EQ(w.windowHeight(), 220);
  EXPECT_EQ(shown(w), imageMyIcon96());
}

TEST_F(AboutWindowTest, TheCreditLineAndTheNameSwapThePicture) {
  WindowAbout& w = WindowAbout::instance();
  // Starting from the icon, the credit line turns it into the maker's picture and back again.
  press(w, "StaticText2");
  EXPECT_EQ(shown(w), imageMaker79x96());
  press(w, "StaticText2");
  EXPECT_EQ(shown(w), imageMyIcon96());
  // The name shows the screenshot, and the credit line then returns to the icon rather than to the
  // maker.
  press(w, "StaticTextMainTitle");
  EXPECT_EQ(shown(w), imageMiniScreenshot1());
  // From any picture but the icon, back to the icon.
  press(w, "StaticText2");
  EXPECT_EQ(shown(w), imageMyIcon96());
  // The other texts do nothing.
  press(w, "StaticTextLink", 0);
  press(w, "StaticText1");
  press(w, "StaticTextVersion");
  EXPECT_EQ(shown(w), imageMyIcon96());
}

TEST_F(AboutWindowTest, TheMenuShowsTheOneWindowAndANewOneStartsWithTheIcon) {
  // The About action opens and shows the window; a second call finds that same window and leaves
  // its picture as it was.
  ASSERT_TRUE(app->_FileAbout_Action());
  QPointer<WindowAbout> first = platform::Window::findOpen<WindowAbout>();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  press(*first, "StaticText2");
  ASSERT_TRUE(app->_FileAbout_Action());
  EXPECT_EQ(platform::Window::findOpen<WindowAbout>(), first.data());
  EXPECT_EQ(shown(*first), imageMaker79x96());  // shown again unchanged
  first->closeWindow();
  // flushDeletes runs the pending deletion, so the QPointer clears and the next action has to
  // build a new window.
  test::flushDeletes();
  EXPECT_FALSE(first);
  ASSERT_TRUE(app->_FileAbout_Action());
  EXPECT_EQ(shown(*platform::Window::findOpen<WindowAbout>()), imageMyIcon96());
}

}  // namespace

TEST_F(AboutWindowTest, CannotBeMaximised) {
  WindowAbout& about = WindowAbout::instance();
  EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
  // Asked to maximise, the window stays unmaximised but is shown.
  about.showMaximized();
  EXPECT_FALSE(about.windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(about.isVisible());
}

// File > Close and Ctrl+W close the About window, also after the BTD
// window, which has no Close, was the active one. Seen before: the item
// stayed hidden in the About window's menu bar, and Ctrl+W did nothing.
TEST_F(AboutWindowTest, FileCloseAndCtrlWCloseIt) {
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  MenuItem& fileClose = *bar.find("FileClose");
  // Each way runs the same round: the BTD window is activated first, where FileClose is hidden,
  // then the About window, where it must show again.
  const std::vector<std::pair<const char*, std::function<bool(WindowAbout&)>>> ways = {
      {"File > Close", [&](WindowAbout& w) { return w.menuBarView()->choose(&fileClose); }},
      {"Ctrl+W", [](WindowAbout& w) { return w.menuBarView()->typeShortcut("Cmd+W"); }},
  };
  for (const auto& [how, close] : ways) {
    btd.showWindow();
    btd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&btd)) << how;
    EXPECT_FALSE(fileClose.visible()) << how;  // the BTD window cannot be closed
    ASSERT_TRUE(app->_FileAbout_Action());
    QPointer<WindowAbout> about = platform::Window::findOpen<WindowAbout>();
    ASSERT_TRUE(about) << how;
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about.data())) << how;
    EXPECT_TRUE(fileClose.visible()) << how;
    EXPECT_TRUE(close(*about)) << how;
    // The closed window is deleted only when pending deletes run, and only then does the QPointer
    // read as null.
    test::flushDeletes();
    EXPECT_FALSE(about) << how;
  }
}
