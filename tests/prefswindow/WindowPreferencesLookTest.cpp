// Grabs each tab of the preferences window to a PNG when TORVEK_GRAB_DIR
// names a folder, to look at the layout; otherwise only checks that every tab
// paints.

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <cstdlib>

#include "PrefsWindowTestFixture.h"

using namespace torvek;
using test::PrefsWindowTest;

TEST_F(PrefsWindowTest, EachTabPaints) {
  WindowPreferences& w = prefs();
  w.showWindow();
  const char* dir = std::getenv("TORVEK_GRAB_DIR");
  for (int tab = 0; tab < WindowPreferences::kTabCount; ++tab) {
    w.setCurrentTab(tab);
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 500);
    if (dir) shot.save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("prefs-tab%1.png").arg(tab)));
  }
}
