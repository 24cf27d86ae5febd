// Pictures of the preferences window: each of its five tabs, and the list of
// a font-name box opened over "General".
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>

#include "AppGrabTest.h"
#include "GrabFolder.h"
#include "platform/Controls.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;

using PrefsGrabs = AppGrabTest;

// Each tab is grabbed after processEvents so its layout has settled; tab numbers run from 0 to
// kTabCount - 1, giving prefs-tab-0.png onward.
TEST_F(PrefsGrabs, EveryTabAndAnOpenFontList) {
  const std::string out = grabFolder();
  ASSERT_FALSE(out.empty());
  WindowPreferences& w = WindowPreferences::instance();
  w.showWindow();
  for (int tab = 0; tab < WindowPreferences::kTabCount; ++tab) {
    w.setCurrentTab(tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(out + "/prefs-tab-" + std::to_string(tab) + ".png")));
  }
  w.setCurrentTab(WindowPreferences::kTabGeneral);
  auto* combo = platform::control<QComboBox>(&w, "ComboBTDLeftFontName");
  // The popup list stands in a window of its own, so the grab below takes the view's window, not
  // w, and shows only the opened list.
  combo->showPopup();
  QCoreApplication::processEvents();
  EXPECT_TRUE(combo->view()->window()->grab().save(QString::fromStdString(out + "/prefs-font-list.png")));
  // With the list closed again, the last picture shows that nothing of the popup stays drawn over
  // "General".
  combo->hidePopup();
  EXPECT_TRUE(w.grab().save(QString::fromStdString(out + "/prefs-font-list-closed.png")));
}
