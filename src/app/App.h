#pragma once
// The program's one application object. It owns the settings (appSettings())
// for the windows, and offers the application core's services: the five
// application menu commands, the questions and the message box, the
// progress window, the modified mark of a window, the recent-installations
// menu and the creation of StratMap windows with their Windows-menu entries.
//
// Open event: every setting gets its default, then the preferences file's
// value; the recent-installations menu is built; with gMainStartWithStratMap
// the BTD window is hidden and an empty StratMap window opened. The
// preferences window is built when it is first asked for. Close event (after
// every window's close event): the preferences file is written.

#include <cstdint>
#include <optional>
#include <string>

#include "appservices/AppServices.h"
#include "core/Settings.h"
#include "menus/MenuBar1.h"
#include "platform/Application.h"

class QWidget;

namespace torvek {

class MenuItem;
class WindowStratMap;

class App : public platform::Application, public AppServices {
  Q_OBJECT

 public:
  // Creates the object with the application's default menu bar and
  // registers it; app() returns it from then on. The bar is MenuBar1's one
  // instance; tests pass a fresh bar of their own.
  explicit App(MenuBar1& bar = MenuBar1::instance());
  ~App() override;

  // The application's menu bar, which holds the Windows-menu entries and the
  // recent installations.
  MenuBar1& menuBar() { return bar_; }

  Settings& settings() { return appSettings(); }

  // Binds FileAbout, HelpMainHelp, HelpPreferences, ShowStratmap (array)
  // and ShowWindowsBTDEditing to the handlers below.
  void addMenuHandlers();
  bool _FileAbout_Action();
  bool _HelpMainHelp_Action();
  bool _HelpPreferences_Action();
  bool _ShowStratmap_Action(int32_t index);
  bool _ShowWindowsBTDEditing_Action();

  // Through ui(): the running program shows its windows, tests answer.
  // The question routines leave their answer in gYesNo / gAskForMapType.
  void ErrorMsgBox(const std::string& message);
  bool AskUser(const std::string& question);
  bool AskUserUnsavedChanges(const std::string& question);
  int32_t AskForMapType(const std::string& fileName, int32_t expectedType, int32_t foundType);

  // The "Recently selected CC-installations" submenu from gRecentInstallations.
  void PopulateMenuRecentInstallations();
  // Empties the installation list and rebuilds the submenu ("none").
  void ClearOpenRecentMenu();

  // A new StratMap window: empty without a folder; with a folder that exists,
  // is readable and is a folder, loading the StratMap.txt inside it (a window
  // whose load fails closes again). Answers the window that stays open.
  WindowStratMap* CreateNewWindowStratMap(const std::optional<std::string>& folder);
  // Gives window the lowest free entry of the Windows menu.
  void PopulateMenuWindowStratMapNewEntry(WindowStratMap& window);
  // The StratMap window an entry of the Windows menu stands for, or nullptr
  // (a free entry, or a tag that holds no StratMap window).
  static WindowStratMap* stratMapWindowOf(const MenuItem& entry);

  // AppServices: what the windows ask of the application.
  void showPreferences(PrefsTab tab) override;
  void preferencesFollowFonts() override;
  void showHelp() override;
  bool btdWindowVisible() const override;
  platform::Window* newStratMapWindow(const std::optional<std::string>& folder) override;
  std::vector<WindowEntry> stratMapWindowEntries() const override;
  bool askUserUnsavedChanges(const std::string& question) override { return AskUserUnsavedChanges(question); }
  void quitProgram() override { quit(); }
  void recentInstallationsChanged() override { PopulateMenuRecentInstallations(); }
  void clearRecentInstallations() override { ClearOpenRecentMenu(); }

 protected:
  void eventOpen() override;   // Event_Open
  void eventClose() override;  // Event_Close

 private:
  MenuBar1& bar_;
};

// The application object; it exists from start-up to the end of the run.
App& app();
// Whether it exists (tests of single windows run without one).
bool appExists();

}  // namespace torvek
