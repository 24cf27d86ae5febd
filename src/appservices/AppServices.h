#pragma once
// What a window may ask of the application object, which alone knows every
// window. It stands below the windows and app/ implements it from above: a
// window folder includes nothing of app/ and no other window folder (the
// include check holds both), so windows reach each other only through these
// calls: no window knows another window's class.

#include <optional>
#include <string>
#include <vector>

#include "prefs/PrefsTabs.h"

namespace torvek {

namespace platform {
class Window;
}

class AppServices {
 public:
  // --- Other windows -----------------------------------------------------------
  // The preferences window, shown in front at tab.
  virtual void showPreferences(PrefsTab tab) = 0;
  // The preferences window's font rows show the settings as they are now,
  // when the window is open (none is made for it).
  virtual void preferencesFollowFonts() = 0;
  // The Help window, shown in front.
  virtual void showHelp() = 0;
  // The BTD editing window is open and visible.
  virtual bool btdWindowVisible() const = 0;
  // A new StratMap window: empty without a folder, else loading the
  // StratMap.txt inside it. The window that stays open, or nullptr.
  virtual platform::Window* newStratMapWindow(const std::optional<std::string>& folder) = 0;
  // The open StratMap windows as the application's Windows menu lists them,
  // in its order: each visible entry's window (nullptr for an entry whose
  // window is gone) and text.
  struct WindowEntry {
    platform::Window* window = nullptr;
    std::string text;
  };
  virtual std::vector<WindowEntry> stratMapWindowEntries() const = 0;

  // --- The application's own state ---------------------------------------------
  // The unsaved-changes question (its answer also lands in gYesNo).
  virtual bool askUserUnsavedChanges(const std::string& question) = 0;
  virtual void quitProgram() = 0;
  // The "Recently selected CC-installations" submenu follows the list; or the
  // list is emptied and the submenu says "none".
  virtual void recentInstallationsChanged() = 0;
  virtual void clearRecentInstallations() = 0;

 protected:
  ~AppServices() = default;
};

// The application object's services; nullptr while none exists (tests of
// single windows run without one).
AppServices* appServices();

}  // namespace torvek
