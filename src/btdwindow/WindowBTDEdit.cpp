#include "btdwindow/WindowBTDEdit.h"

#include <QLabel>
#include <optional>

#include "btd/BTDFolderConversion.h"
#include "core/Settings.h"
#include "app/App.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"

namespace torvek {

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
  const Settings& s = appSettings();
  setWindowBounds(s.gBTDWindowLeft, s.gBTDWindowTop, s.gBTDWindowWidth, s.gBTDWindowHeight);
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
  s.gBTDWindowTop = windowTop();
  s.gBTDWindowLeft = windowLeft();
  s.gBTDWindowHeight = windowHeight();
  s.gBTDWindowWidth = windowWidth();
}

}  // namespace torvek
