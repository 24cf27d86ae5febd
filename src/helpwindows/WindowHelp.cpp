#include "helpwindows/WindowHelp.h"

#include <QLabel>

#include "core/Settings.h"
#include "menus/AppMenuItems.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"

namespace torvek {

namespace {

// Where the help window keeps its place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gHelpWindowLeft, s.gHelpWindowTop, s.gHelpWindowWidth, s.gHelpWindowHeight};
}

}  // namespace

WindowHelp::WindowHelp() {
  setTitle("Help");
  auto* note = new QLabel(QStringLiteral("Help"), content());
  platform::nameControl(note, QStringLiteral("StaticTextPlaceholder"));
  note->setGeometry(20, 20, 400, 20);
  // The application's bar (MenuBar1); without the application object the
  // window shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
}

WindowHelp& WindowHelp::instance() { return implicitInstance<WindowHelp>(); }

void WindowHelp::eventOpen() {
  Settings& s = appSettings();
  restoreWindowGeometry(geometrySettings(s));
  s.gWindowHelpIsVisible = true;
}

void WindowHelp::eventActivate() { FileClose().setVisible(true); }

void WindowHelp::eventClose() {
  Settings& s = appSettings();
  storeWindowGeometry(geometrySettings(s));
  s.gWindowHelpIsVisible = false;
}

}  // namespace torvek
