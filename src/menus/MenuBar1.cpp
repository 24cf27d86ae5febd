/*
 * Builds the application's default menu bar from tables. Each addMenuFromTable call appends one
 * top-level menu, so the bar reads File, Edit, View, Maps, VLs, Windows, Help in call order. A row
 * wrapped in sub() goes into the most recent submenu row above it in the same table. Each
 * arrayStart row becomes element 0 of an item array, and later elements are installed after it.
 * instance() hands out one lazily built static object, while direct construction yields an
 * independent bar with its own items and listeners.
 */
#include "menus/MenuBar1.h"

#include "menus/MenuTable.h"

namespace torvek {

MenuBar1& MenuBar1::instance() {
  // A function-local static: constructed on the first call, with initialization that C++11 makes
  // thread-safe, and destroyed at program exit.
  static MenuBar1 bar;
  return bar;
}

MenuBar1::MenuBar1() {
  // FileClose must stay in this table, because FileClose() dereferences its lookup unchecked. The
  // MenuRecentInstallation array starts inside the recent-installations submenu with caption
  // "none", and createMenuRecentInstallationElement grows it there.
  addMenuFromTable(*this, "FileMenu", "File", {
      item("FileSelectInstallation", "Select/Add folder 'Maps' of your CC-installation..."),
      submenu("FileRecentlySelectedCCinstallations", "Recently selected CC-installations"),
      sub(arrayStart("MenuRecentInstallation", "none")),
      item("FileRemoveInstallation", "Remove this CC-installation from the left list"),
      submenu("FileConversion", "Folder conversion"),
      sub(item("FolderConvertBTDCC4toCCWaR", "Convert BTD CC4/5 to CC:WaR/TLD/LSA...")),
      separator("UntitledSeparator"),
      item("FileLoadStratMaptxt", "Load StratMap.txt"),
      item("FileLoadBTD", "Load BTD file", "Cmd+O"),
      item("FileImportBTD", "Import from external BTD file..."),
      item("FileSaveBTD", "Save BTD", "Cmd+S"),
      item("FileSaveAsBTDWaR", "Save BTD in ASCII (WaR/TLD/LSA) as..."),
      item("FileSaveAsBTDbinary4", "Save BTD in CC4-binary (10 VLs) as..."),
      item("FileSaveAsBTDbinary5", "Save BTD in CC5-binary (16 VLs) as..."),
      item("FileClose", "Close", "Cmd+W"),
      separator("UntitledSeparator4"),
      quitItem("FileQuit", "Quit", "Cmd+Q"),
  });
  // Item names act as binding keys for handlers, so renaming a row here detaches its command.
  addMenuFromTable(*this, "EditMenu", "Edit", {
      item("EditUndo", "Undo", "Cmd+Z"),
      separator("UntitledMenu1"),
      item("EditCut", "Cut", "Cmd+X"),
      item("EditCopy", "Copy", "Cmd+C"),
      item("EditPaste", "Paste", "Cmd+V"),
      item("EditClear", "Clear"),
      separator("UntitledMenu0"),
      item("EditSelectAll", "Select all", "Cmd+A"),
  });
  addMenuFromTable(*this, "ViewMenu", "View", {
      item("ViewSetwidthto900pixels", "Set width to 900 pixels"),
      separator("UntitledSeparator0"),
      item("ViewIncreaseFontsize", "Increase font size"),
      item("ViewDecreaseFontsize", "Decrease font size"),
  });
  // MapsSortName and MapsSortNumber share their names with the StratMap bar's Maps items, but each
  // bar holds its own items.
  addMenuFromTable(*this, "MapsMenu", "Maps", {
      item("MapsSortName", "Sort by name"),
      item("MapsSortNumber", "Sort by map number"),
  });
  addMenuFromTable(*this, "VLsMenu", "VLs", {
      item("VLsAddNewVL", "Add new VL"),
      item("VLsDuplicateThisVL", "Duplicate this VL"),
      separator("UntitledSeparator1"),
      item("VLsDeleteThisVL", "Delete this VL"),
      separator("UntitledSeparator2"),
      item("VLsDeleteVLsOutofmap", "Delete all VLs out of map"),
      item("VLsDeleteAllVLs", "Delete all VLs"),
      separator("UntitledSeparator3"),
      item("VLsEnableDragreorder", "Enable drag-reorder mode", "Cmd+D"),
      item("VLsEnableEditing", "Enable editing mode", "Cmd+E"),
      item("VLsIncreaseFontSize", "Increase font size VL list"),
      item("VLsDecreaseFontSize", "Decrease font size VL list"),
  });
  // The open StratMap windows are listed here, one array element each.
  addMenuFromTable(*this, "ShowWindowsMenu", "Windows", {
      item("FileNewStratMapWindow", "New empty StratMap.txt-editing window", "Cmd+Shift+N"),
      separator("UntitledSeparator5"),
      arrayStart("ShowStratmap", ""),
  });
  // These rows carry the Preferences and About kinds rather than Plain, marking them as the
  // platform's preferences and About items; FileQuit in the File menu carries the Quit kind the
  // same way.
  addMenuFromTable(*this, "HelpMenu", "Help", {
      item("HelpMainHelp", "Help", "F1"),
      preferencesItem("HelpPreferences", "Preferences", "Cmd+,"),
      aboutItem("FileAbout", "About..."),
  });
}

}  // namespace torvek
