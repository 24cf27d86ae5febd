#pragma once
// PLACEHOLDER of the StratMap editing window: only what the application core
// needs of it so far. It has the window's size, menu bar and Windows-menu
// entry, takes its geometry from the settings and gives it back when it
// closes, and checks the file a folder would be loaded from. It shows no
// lists yet; the full window replaces this file.

#include <string>

#include "platform/Window.h"

namespace torvek {

class MenuItem;

class WindowStratMap : public platform::Window {
  Q_OBJECT

 public:
  WindowStratMap();

  // The window's entry in the Windows menu; set by the application object.
  MenuItem* thisWindowCallingMenuItem = nullptr;
  // The StratMap.txt last loaded; empty for a new window.
  std::string thisWindowActualFullPathSM;

  // fileOrFolder: a StratMap.txt, or a folder holding one (named by
  // gSyntaxFileNameStratMap). False after showing why the file cannot be
  // read.
  bool LoadStratMapTXT(const std::string& fileOrFolder);

 protected:
  void eventOpen() override;   // Event_Open
  void eventClose() override;  // Event_Close
};

}  // namespace torvek
