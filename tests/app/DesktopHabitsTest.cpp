// What a Linux desktop expects of every window of the program: the program's
// icon, F1 for Help, Escape to leave the About window. Keys go in as the
// desktop delivers them, to the active window.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "../stratmapwindow/StratMapWindowTestSupport.h"
#include "btdwindow/WindowBTDEdit.h"
#include "helpwindows/WindowAbout.h"
#include "helpwindows/WindowHelp.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class DesktopHabitsTest : public StratMapWindowTest {
 protected:
  // One window of every kind a user meets without a modal dialog; Help
  // only when asked for.
  std::vector<platform::Window*> everyWindow(bool withHelp = true) {
    WindowStratMap* sm = newWindow();
    EXPECT_TRUE(choose(sm, "ShowWindowsGadgPreview"));
    std::vector<platform::Window*> windows = {&WindowBTDEdit::instance(), sm,
                                              dynamic_cast<platform::Window*>(sm->previewWindow()),
                                              &WindowPreferences::instance(), &WindowAbout::instance()};
    if (withHelp) windows.push_back(&WindowHelp::instance());
    return windows;
  }

  // The window shown, in front and active, then the key typed into it.
  static void typeInto(platform::Window* w, Qt::Key key) {
    w->showWindow();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << w->title();
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, key);
    settle();
  }

  static bool helpShown() {
    auto* help = platform::Window::findOpen<WindowHelp>();
    return help && help->isVisible();
  }
};

}  // namespace

TEST_F(DesktopHabitsTest, EveryWindowCarriesTheProgramsIcon) {
  for (platform::Window* w : everyWindow()) {
    ASSERT_NE(w, nullptr);
    const QIcon icon = w->windowIcon();
    EXPECT_FALSE(icon.isNull()) << w->title();
    // Drawn for the sizes a window manager draws, 16 to 128 pixels, not
    // scaled from one picture (the desktop's menus take the installed files).
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}})) << w->title();
    for (const QSize& size : sizes) EXPECT_EQ(icon.pixmap(size).size(), size) << w->title();
  }
}

TEST_F(DesktopHabitsTest, F1OpensHelpFromEveryWindow) {
  for (platform::Window* w : everyWindow(false)) {
    ASSERT_NE(w, nullptr);
    if (auto* help = platform::Window::findOpen<WindowHelp>()) help->closeWindow();
    settle();
    ASSERT_FALSE(helpShown());
    typeInto(w, Qt::Key_F1);
    EXPECT_TRUE(helpShown()) << w->title();
  }
  // In the Help window itself F1 keeps it open.
  typeInto(&WindowHelp::instance(), Qt::Key_F1);
  EXPECT_TRUE(helpShown());
}

TEST_F(DesktopHabitsTest, EscapeClosesTheAboutWindowOnly) {
  WindowAbout& about = WindowAbout::instance();
  typeInto(&about, Qt::Key_Escape);
  EXPECT_EQ(platform::Window::findOpen<WindowAbout>(), nullptr);
  // Escape in another window closes nothing.
  WindowStratMap* sm = newWindow();
  typeInto(sm, Qt::Key_Escape);
  EXPECT_FALSE(sm->isClosed());
}
