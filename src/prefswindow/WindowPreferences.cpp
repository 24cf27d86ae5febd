#include "prefswindow/WindowPreferences.h"

#include <QLabel>

#include "core/PreferencesFile.h"
#include "core/Settings.h"
#include "menus/AppMenuItems.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"

namespace torvek {

namespace {

// Where the preferences window keeps its place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gPrefWindowLeft, s.gPrefWindowTop, s.gPrefWindowWidth, s.gPrefWindowHeight};
}

}  // namespace

WindowPreferences::WindowPreferences() {
  setTitle("Preferences");
  auto* path = new QLabel(content());
  platform::nameControl(path, QStringLiteral("StaticTextPreferencesFile"));
  path->setTextFormat(Qt::PlainText);
  path->setWordWrap(true);
  path->setGeometry(20, 20, 460, 60);
  // The application's bar (MenuBar1); without the application object the
  // window shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
}

WindowPreferences& WindowPreferences::instance() { return implicitInstance<WindowPreferences>(); }

void WindowPreferences::eventOpen() {
  Settings& s = appSettings();
  restoreWindowGeometry(geometrySettings(s));
  platform::control<QLabel>(this, "StaticTextPreferencesFile")
      ->setText(QStringLiteral("Preferences file: ") + QString::fromStdString(gmPreferencesFileAbsolutePath(s)));
}

void WindowPreferences::eventActivate() { FileClose().setVisible(true); }

void WindowPreferences::eventClose() {
  Settings& s = appSettings();
  storeWindowGeometry(geometrySettings(s));
}

}  // namespace torvek
