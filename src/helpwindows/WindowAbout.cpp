#include "helpwindows/WindowAbout.h"

#include <QLabel>

#include "core/AppVersion.h"
#include "core/Settings.h"
#include "core/ui/AppPictures.h"
#include "menus/MenuBar1.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace torvek {

WindowAbout::WindowAbout() {
  setTitle("About");
  setMaximizable(false);
  setWindowSize(360, 140);
  auto* icon = new platform::Canvas(content());
  platform::nameControl(icon, QStringLiteral("CanvasIcon"));
  icon->setBackdrop(imageMyIcon96());
  icon->setGeometry(20, 20, 96, 96);
  auto* title = new QLabel(QString::fromStdString(appSettings().gAppName), content());
  platform::nameControl(title, QStringLiteral("StaticTextMainTitle"));
  platform::setControlFont(title, "System", 18, true);
  title->setGeometry(136, 30, 210, 26);
  auto* version = new QLabel(QString::fromStdString(gmGetAppVersionString()), content());
  platform::nameControl(version, QStringLiteral("StaticTextVersion"));
  version->setGeometry(136, 62, 210, 20);
  // The application's bar (MenuBar1); without the application object the
  // window shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
}

WindowAbout& WindowAbout::instance() { return implicitInstance<WindowAbout>(); }

}  // namespace torvek
