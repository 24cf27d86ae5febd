#include "btdwindow/WindowBTDEdit.h"

#include <QLabel>
#include <optional>

#include "btd/BTDFolderConversion.h"
#include "core/Settings.h"
#include "app/App.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"

namespace torvek {

namespace {

// Where the BTD window keeps its place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gBTDWindowLeft, s.gBTDWindowTop, s.gBTDWindowWidth, s.gBTDWindowHeight};
}

}  // namespace

WindowBTDEdit::WindowBTDEdit() {
  setTitle("TORVEK 2009");
  // The application's bar (MenuBar1); a window made without the
  // application object shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  auto* note = new QLabel(QStringLiteral("BTD editing"), content());
  platform::nameControl(note, QStringLiteral("StaticTextPlaceholder"));
  note->setGeometry(20, 20, 400, 20);
  addMenuHandler("FolderConvertBTDCC4toCCWaR", [] {
    ActionDoBulkConversion(6);
    return true;
  });
  addMenuHandler("FileNewStratMapWindow", [] {
    if (appExists()) app().CreateNewWindowStratMap(std::nullopt);
    return true;
  });
}

WindowBTDEdit& WindowBTDEdit::instance() { return implicitInstance<WindowBTDEdit>(); }

void WindowBTDEdit::eventOpen() {
  WeAreOpeningThisWindow = true;
  Settings& s = appSettings();
  restoreWindowGeometry(geometrySettings(s));
  WeAreOpeningThisWindow = false;
}

void WindowBTDEdit::eventResized() {
  Settings& s = appSettings();
  if (!WeAreOpeningThisWindow && !s.gWeAreOpeningApplication && !s.gWeAreAwaitingFirstResizeEventBTD) {
    layOut();
  } else {
    s.gWeAreAwaitingFirstResizeEventBTD = false;
  }
}

void WindowBTDEdit::layOut() { ++layouts_; }

void WindowBTDEdit::eventClose() {
  Settings& s = appSettings();
  storeWindowGeometry(geometrySettings(s));
}

}  // namespace torvek
