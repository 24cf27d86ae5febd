#include "app/App.h"

#include <QApplication>
#include <QIcon>

#include "btdwindow/WindowBTDEdit.h"
#include "core/PreferencesFile.h"
#include "core/UiSeam.h"
#include "helpwindows/WindowAbout.h"
#include "helpwindows/WindowHelp.h"
#include "menus/MenuBar2.h"
#include "menus/MenuBar3.h"
#include "platform/IconFiles.h"
#include "platform/WindowModifiedMark.h"
#include "prefswindow/WindowPreferences.h"
#include "preview/WindowCCScreen.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {
namespace {
App* theApp = nullptr;

// The program's icon on its windows: the sizes a window manager draws (title
// bars, task bars, window switchers), each decoded when first asked for. On
// X every window hands all its sizes to the window manager as it is shown,
// and the 256-pixel size alone was three quarters of that work; the desktop's
// menus and docks take the installed icon files, 256 pixels included.
QIcon programIcon() {
  return platform::iconFromFiles(QStringLiteral(":/icons/torvek-%1.png"), {16, 24, 32, 48, 64, 128});
}

}  // namespace

App::App(MenuBar1& bar) : bar_(bar) {
  setDefaultMenuBar(&bar_);
  // Every window of the program carries its icon.
  QApplication::setWindowIcon(programIcon());
  // "BTD Editing window" stands only in the StratMap and preview bars; the
  // application answers it there.
  addKnownMenuBar(&MenuBar2::instance());
  addKnownMenuBar(&MenuBar3::instance());
  // A StratMap window's gadget side makes its preview through this.
  setPreviewFactory([]() -> PreviewScreen* {
    auto* preview = new WindowCCScreen();
    preview->open();
    return preview;
  });
  theApp = this;
}

App::~App() {
  if (theApp == this) theApp = nullptr;
}

App& app() { return *theApp; }

AppServices* appServices() { return theApp; }

bool appExists() { return theApp != nullptr; }

void App::addMenuHandlers() {
  addMenuHandler("FileAbout", [this] { return _FileAbout_Action(); });
  addMenuHandler("HelpMainHelp", [this] { return _HelpMainHelp_Action(); });
  addMenuHandler("HelpPreferences", [this] { return _HelpPreferences_Action(); });
  addMenuArrayHandler("ShowStratmap", [this](int32_t index) { return _ShowStratmap_Action(index); });
  addMenuHandler("ShowWindowsBTDEditing", [this] { return _ShowWindowsBTDEditing_Action(); });
}

void App::eventOpen() {
  Settings& s = settings();
  s.gWeAreOpeningApplication = true;
  s.InitProperties();
  const PreferencesReadResult read = ReadPreferencesFileAsPList(s);
  if (!read.startupMessage.empty()) ErrorMsgBox(read.startupMessage);
  PopulateMenuRecentInstallations();
  // The preferences window is built when it is first asked for: it shows
  // nothing at start (a first start and a file of another version included),
  // and building its hundred controls was a quarter of the start.
  if (s.gMainStartWithStratMap) {
    WindowBTDEdit::instance().setVisibleState(false);
    CreateNewWindowStratMap(std::nullopt);
  }
  s.gWeAreAwaitingFirstResizeEventBTD = true;
  s.gWeAreOpeningApplication = false;
}

void App::eventClose() { WritePreferencesFileAsPList(settings()); }

bool App::_FileAbout_Action() {
  WindowAbout::instance().showWindow();
  return true;
}

bool App::_HelpMainHelp_Action() {
  showHelp();
  return true;
}

bool App::_HelpPreferences_Action() {
  WindowPreferences::instance().showWindow();
  return true;
}

void App::showPreferences(PrefsTab tab) { WindowPreferences::showAtTab(static_cast<int>(tab)); }

void App::preferencesFollowFonts() {
  if (auto* prefs = platform::Window::findOpen<WindowPreferences>()) prefs->applySettings();
}

void App::showHelp() { WindowHelp::instance().showWindow(); }

bool App::btdWindowVisible() const {
  const WindowBTDEdit* btd = platform::Window::findOpen<WindowBTDEdit>();
  return btd && btd->visibleState();
}

bool App::_ShowWindowsBTDEditing_Action() {
  WindowBTDEdit::instance().showWindow();
  return true;
}

bool App::_ShowStratmap_Action(int32_t index) {
  if (MenuItem* entry = bar_.find("ShowStratmap", index))
    if (WindowStratMap* window = stratMapWindowOf(*entry)) window->showWindow();
  return true;
}

void App::ErrorMsgBox(const std::string& message) { ui().errorMsgBox(message); }

bool App::AskUser(const std::string& question) {
  settings().gYesNo = ui().askUser(question);
  return settings().gYesNo;
}

bool App::AskUserUnsavedChanges(const std::string& question) {
  settings().gYesNo = ui().askUserUnsavedChanges(question);
  return settings().gYesNo;
}

int32_t App::AskForMapType(const std::string& fileName, int32_t expectedType, int32_t foundType) {
  settings().gAskForMapType = ui().askForMapType(fileName, expectedType, foundType);
  return settings().gAskForMapType;
}

}  // namespace torvek
