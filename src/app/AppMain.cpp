#include "app/AppMain.h"

#include <exception>
#include <memory>

#include "btdwindow/WindowBTDEdit.h"
#include "core/FileTypes.h"
#include "core/Settings.h"
#include "core/StandardDescriptors.h"
#include "app/App.h"
#include "artwork/AppPictures.h"
#include "dialogs/AppUi.h"
#include "platform/GuiApplication.h"
#include "platform/Keyboard.h"
#include "platform/QtClipboard.h"
#include "platform/Window.h"

namespace torvek {

std::string uncaughtErrorTitle() {
  const std::string& name = appSettings().gAppName;
  return name.empty() ? "TORVEK 2009" : name;
}

int runMain(int argc, char** argv) {
  // Before Qt opens its first file or connection, or writes its first
  // warning.
  openClosedStandardDescriptors();
  ignoreBrokenPipes();
  failWritesPastFileSizeLimit();
  platform::GuiApplication qt(argc, argv);
  // No display name: Qt would append it to every window title, and the
  // titles (with their modified mark at the end) are the windows' own.
  QApplication::setApplicationName(QStringLiteral("torvek"));
  // The desktop entry the installation puts in the menus (torvek.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral("torvek"));

  platform::followKeyboard();

  AppUi appUi;
  QtClipboard qtClipboard;
  setClipboard(&qtClipboard);
  useAppPicturesInListBoxes();
  std::unique_ptr<App> application;
  int code = 0;
  try {
    FileTypes::_Initialize();
    application = std::make_unique<App>();
    setUi(&appUi);
    application->addMenuHandlers();
    WindowBTDEdit::instance();  // the default window; it opens after the open event
    code = application->run();
  } catch (...) {
    platform::reportUncaughtError(std::current_exception(), uncaughtErrorTitle());
    code = 1;
  }
  // Windows still open after an error go without their close events.
  for (platform::Window* w : platform::Window::openWindows()) delete w;
  setUi(nullptr);
  setClipboard(nullptr);
  application.reset();
  FileTypes::_Release();
  return code;
}

}  // namespace torvek
