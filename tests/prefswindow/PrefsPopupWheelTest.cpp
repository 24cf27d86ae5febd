// Every pop-up menu and combo box of the preferences window takes the wheel
// only while it has the focus: a wheel turn over the window on the way, with
// the keyboard in another window or another control, changes no setting.

#include <QComboBox>
#include <QTest>
#include <set>

#include "btdwindow/WindowBTDEdit.h"
#include "core/PreferencesFile.h"
#include "platform/WheelOver.h"
#include "prefswindow/PrefsWindowTestFixture.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using PrefsPopupWheel = PrefsWindowTest;

// The pop-ups shown on the window's current tab.
std::vector<QComboBox*> shownPopups(WindowPreferences& w) {
  std::vector<QComboBox*> out;
  for (QComboBox* popup : w.findChildren<QComboBox*>())
    if (popup->isVisible()) out.push_back(popup);
  return out;
}

}  // namespace

TEST_F(PrefsPopupWheel, NoPopUpWithoutTheFocusTakesTheWheel) {
  WindowPreferences& w = prefs();
  w.showWindow();
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  std::set<std::string> seen;
  for (const bool keyboardInTheBTDWindow : {true, false}) {
    platform::Window& keyboard = keyboardInTheBTDWindow ? static_cast<platform::Window&>(btd) : w;
    keyboard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&keyboard));
    for (int tab = 0; tab < WindowPreferences::kTabCount; ++tab) {
      w.setCurrentTab(tab);
      ctl("TabPanelMain")->setFocus();  // the keyboard stays in the tab row
      for (QComboBox* popup : shownPopups(w)) {
        const std::string name = popup->objectName().toStdString();
        seen.insert(name);
        const int row = popup->currentIndex();
        const QString text = popup->currentText();
        const std::string settings = preferencesFileText(appSettings());
        for (int delta : {-120, 120}) {
          wheelOverControl(popup, delta);
          EXPECT_EQ(popup->currentIndex(), row) << name << " " << keyboardInTheBTDWindow << " " << delta;
          EXPECT_EQ(popup->currentText(), text) << name;
          EXPECT_EQ(preferencesFileText(appSettings()), settings) << name << " " << keyboardInTheBTDWindow;
        }
        EXPECT_FALSE(popup->hasFocus()) << name;
      }
    }
  }
  // The font sizes and names and the grid styles were among them.
  for (const char* name : {"PopupMenuBTDLeftTextFontSize", "PopupMenuSMTextFontSize", "PopupMenuPreviewTextFontSize",
                           "ComboBTDLeftFontName"})
    EXPECT_TRUE(seen.contains(name)) << name;
  EXPECT_GT(seen.size(), 6u);

  // Chosen with the focus, a pop-up steps with the wheel.
  w.setCurrentTab(WindowPreferences::kTabGeneral);
  auto* size = ctl<QComboBox>("PopupMenuBTDLeftTextFontSize");
  const int32_t before = appSettings().gBTDWindowFontSizeLeft;
  size->setFocus();
  wheelOverControl(size, -120);
  EXPECT_NE(appSettings().gBTDWindowFontSizeLeft, before);
}
