// The preferences window's tabs follow the desktop's keys for tab panels,
// from whichever control has the focus.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "PrefsWindowTestFixture.h"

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
