// The preferences window's tabs follow the desktop's keys for tab panels,
// from whichever control has the focus; the wheel over the tab row switches
// them only while the row has the focus.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "PrefsWindowTestFixture.h"
#include "btdwindow/WindowBTDEdit.h"
#include "platform/WheelOver.h"

using namespace torvek;
using test::PrefsWindowTest;
using test::settle;

namespace {

// A key typed as the desktop sends it: to the control with the focus.
void typeKey(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
  settle();
}

}  // namespace

TEST_F(PrefsWindowTest, CtrlTabAndCtrlPageKeysSwitchTheTabsFromAControlOnAPage) {
  WindowPreferences& w = WindowPreferences::showAtTab(WindowPreferences::kTabGeneral);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  settle();
  // A control on the first page has the focus.
  auto* box = ctl<QRadioButton>("RadioButtonStartAsBTD");
  ASSERT_NE(box, nullptr);
  box->setFocus(Qt::TabFocusReason);
  settle();

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int tab;
  };
  const Step steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, WindowPreferences::kTabBTDInput},
      {Qt::Key_Tab, Qt::ControlModifier, WindowPreferences::kTabBTDColors},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, WindowPreferences::kTabBTDInput},
      {Qt::Key_PageDown, Qt::ControlModifier, WindowPreferences::kTabBTDColors},
      {Qt::Key_PageDown, Qt::ControlModifier, WindowPreferences::kTabStratMapLists},
      {Qt::Key_PageUp, Qt::ControlModifier, WindowPreferences::kTabBTDColors},
  };
  for (const Step& s : steps) {
    QWidget* focus = w.focusWidget();
    typeKey(focus ? focus : box, s.key, s.modifiers);
    EXPECT_EQ(w.currentTab(), s.tab) << s.key;
  }
  // The page switched with its tab; round the end from the last tab.
  EXPECT_TRUE(platform::control(&w, "TabPanelMainPage", WindowPreferences::kTabBTDColors)->isVisibleTo(&w));
  EXPECT_FALSE(platform::control(&w, "TabPanelMainPage", WindowPreferences::kTabGeneral)->isVisibleTo(&w));
  w.setCurrentTab(WindowPreferences::kTabStratMapColors);
  settle();
  typeKey(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.currentTab(), WindowPreferences::kTabGeneral);
}

// A wheel turn on the way over the tab row, with the keyboard on a control of
// the page or in another window, leaves the tab as it was.
TEST_F(PrefsWindowTest, TheTabRowTakesTheWheelOnlyWithTheFocus) {
  WindowPreferences& w = WindowPreferences::showAtTab(WindowPreferences::kTabBTDInput);
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  QTabBar* tabRow = ctl<QTabWidget>("TabPanelMain")->tabBar();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));  // a desktop activates only a window it shows
  for (const bool keyboardInTheBTDWindow : {false, true}) {
    platform::Window& keyboard = keyboardInTheBTDWindow ? static_cast<platform::Window&>(btd) : w;
    keyboard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&keyboard));
    if (!keyboardInTheBTDWindow) ctl<QCheckBox>("CheckBoxExitsToBorder")->setFocus();
    for (int delta : {-120, 120}) {
      test::wheelOverControl(tabRow, delta);
      EXPECT_EQ(w.currentTab(), WindowPreferences::kTabBTDInput) << keyboardInTheBTDWindow << " " << delta;
    }
    EXPECT_FALSE(tabRow->hasFocus());
  }
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  tabRow->setFocus(Qt::TabFocusReason);
  test::wheelOverControl(tabRow, -120);
  EXPECT_EQ(w.currentTab(), WindowPreferences::kTabBTDColors);
}
