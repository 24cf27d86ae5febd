/*
 * Builds the menu bar shared by the StratMap editing windows. Its structure comes from the same
 * table builder as the default bar: one top-level menu per call, in call order. It holds six item
 * arrays: three recent-file lists in File, the preview background list in View, and the
 * ShowStratWin window list in Windows. Some item names repeat names from the default bar, such as
 * FileClose, EditUndo and MapsSortName, but the two bars hold separate items, so a lookup or
 * change in one never reaches the other. instance() gives the one shared object; direct
 * construction gives an independent bar.
 */
#include "menus/MenuBar2.h"

#include "menus/MenuTable.h"

namespace torvek {

MenuBar2& MenuBar2::instance() {
  // Built on the first call and destroyed at program exit; every StratMap window shows this same
  // object, so a caption or state changed through one window shows in all of them.
  static MenuBar2 bar;
  return bar;
}

MenuBar2::MenuBar2() {
  // Worked grouping example: FileToolPixExtract and FileToolPixRebuild land in FileToolPIX, the
  // last submenu row before them. FileToolGDG then opens a new submenu, so the two GDG rows land
  // in it. Rows without sub(), such as FileSaveStratMap, stay in the File menu, even though a
  // submenu is still open at that point. The three array starts each sit alone in their own
  // "Recently loaded..." submenu, and each begins reading "none".
  addMenuFromTable(*this, "FileMenu", "File", {
      item("FileNewStratMapWindow", "New empty StratMap.txt-editing window", "Cmd+Shift+N"),
      item("FileLoadStratMaptxt", "Load StratMap.txt...", "Cmd+O"),
      submenu("FileRecentlyLoadedStratmap", "Recently loaded..."),
      sub(arrayStart("MenuRecentStratmap", "none")),
      item("FileSaveStratMap", "Save", "Cmd+S"),
      item("FileSaveAsStratMap", "Save as...", "Cmd+Shift+S"),
      item("FileClose", "Close", "Cmd+W"),
      separator("UntitledSeparator0"),
      item("FileLoadCCImagespix", "Add CCImages.pix..."),
      submenu("FileRecentlyLoadedCCImages", "Recently loaded..."),
      sub(arrayStart("Menu2RecentCCImages", "none")),
      item("FileLoadScrngadggdg", "Add ScrnGadg.gdg..."),
      submenu("FileRecentlyLoadedScrnGadg", "Recently loaded..."),
      sub(arrayStart("Menu2RecentScrnGadg", "none")),
      separator("UntitledSeparator8"),
      submenu("FileToolPIX", "CCImages.pix..."),
      sub(item("FileToolPixExtract", "Extract to TGA...")),
      sub(item("FileToolPixRebuild", "Rebuild from TGA...")),
      submenu("FileToolGDG", "ScrnGadg.gdg..."),
      sub(item("FileToolGDGExtract", "Extract to TGA...")),
      sub(item("FileToolGDGRebuild", "Rebuild from TGA...")),
      separator("UntitledSeparator3"),
      quitItem("FileQuit", "Quit", "Cmd+Q"),
  });
  // Unlike the default bar, this Edit menu adds rows that act on all lists at once, such as
  // EditCopyAll, EditDeselectAll, EditSortAll and EditRenumberAll.
  addMenuFromTable(*this, "EditMenu", "Edit", {
      item("EditUndo", "Undo", "Cmd+Z"),
      separator("UntitledMenu1"),
      item("EditCut", "Cut", "Cmd+X"),
      item("EditCopy", "Copy", "Cmd+C"),
      item("EditCopyAll", "Copy all"),
      item("EditPaste", "Paste", "Cmd+V"),
      item("EditClear", "Clear"),
      separator("UntitledMenu0"),
      item("EditSelectAll", "Select all", "Cmd+A"),
      item("EditDeselectAll", "Deselect all", "Cmd+Shift+A"),
      separator("UntitledSeparator2"),
      item("EditClearAll", "Clear all map and arrow lists"),
      item("EditSetAllWidthHeightToGDG", "Adjust all widths/heights to GDG-dimensions"),
      item("EditCheckAllWidthsHeightsAgainstGDG", "Check all widths/heights against GDG-dimensions"),
      item("EditSortAll", "Sort all lists by map index number"),
      item("EditRenumberAll", "Renumber all lists"),
  });
  addMenuFromTable(*this, "ViewMenu", "View", {
      item("ViewSetwidthto800pixels", "Set width to 800 pixels"),
      item("ViewShowGDGnames", "Show GDG-names and -offsets in lists"),
      item("ViewHideGDGnames", "Hide GDG-names and -offsets in lists"),
      item("ViewDefaultColumnWidthsThis", "Restore default column widths in this list"),
      item("ViewDefaultColumnWidthsAll", "Restore default column widths in all lists"),
      separator("UntitledSeparator4"),
      item("ViewRefreshGadgPreviewscreen", "Refresh Gadg-Preview screen"),
      item("ViewEnlargeGadgPreview", "Enlarge Gadg-Preview backdrop area"),
      separator("UntitledSeparator5"),
      submenu("ViewPreviewscreenBackgroundMenu", "Gadg-Preview screen background image"),
      sub(arrayStart("MenuGadgPreviewBack", "<none selected>")),
      separator("UntitledSeparator6"),
      item("ViewPreviewGDGShow", "Show GDG-Images on Gadg-Preview screen"),
      item("ViewPreviewGDGHide", "Hide GDG-Images on Gadg-Preview screen"),
      item("ViewPreviewRectShow", "Show GDG-Rectangles on Gadg-Preview screen"),
      item("ViewPreviewRectHide", "Hide GDG-Rectangles on Gadg-Preview screen"),
      item("ViewPreviewNamesShow", "Show map names on Gadg-Preview screen"),
      item("ViewPreviewNamesHide", "Hide map names on Gadg-Preview screen"),
      item("ViewPreviewWhiteTransparency",
           "GDG-Images on Gadg-Preview screen use 'white' as transparency"),
      item("ViewPreviewBlackWhiteTransparency",
           "GDG-Images on Gadg-Preview screen use 'black' and 'white' as transparency"),
  });
  // The shortcuts Cmd+D and Cmd+E here belong to the Maps rows, whereas the default bar gives them
  // to its VLs rows; shortcuts are stored per item, so each bar keeps its own.
  addMenuFromTable(*this, "MapsMenu", "Maps", {
      item("MapsAddNewMap", "Add new map"),
      item("MapsAddNewArrow", "Add new arrow"),
      item("MapsDuplicateThisMap", "Duplicate this map"),
      item("MapsDuplicateThisArrow", "Duplicate this arrow"),
      separator("MapsSeparator0"),
      item("MapsDeleteThisMap", "Delete this map"),
      item("MapsDeleteThisArrow", "Delete this arrow"),
      separator("MapsSeparator1"),
      item("MapsSortName", "Sort by name"),
      item("MapsSortNumber", "Sort by map number"),
      separator("UntitledSeparator1"),
      item("MapsSetWidthHeightToGDG", "Adjust rect's width/height to it's GDG-dimension"),
      separator("UntitledSeparator7"),
      item("MapsEnableDragReorder", "Enable drag-reorder mode", "Cmd+D"),
      item("MapsEnableEditing", "Enable editing mode", "Cmd+E"),
      item("MapsEnableMultiSelection", "Enable multiline-selection"),
      item("MapsEnableSingleSelection", "Enable singleline-selection"),
      item("MapsIncreaseFontSize", "Increase font size"),
      item("MapsDecreaseFontSize", "Decrease font size"),
  });
  // The window list mirrors the application bar's list of StratMap windows.
  addMenuFromTable(*this, "ShowWindows2Menu", "Windows", {
      item("ShowWindowsBTDEditing", "BTD Editing window"),
      item("ShowWindowsGadgPreview", "Corresponding Gadg-Preview screen"),
      separator("UntitledSeparator"),
      arrayStart("ShowStratWin", ""),
  });
  // Help is the same three rows as in the default bar, again with the Preferences and About kinds.
  addMenuFromTable(*this, "HelpMenu", "Help", {
      item("HelpMainHelp", "Help", "F1"),
      preferencesItem("HelpPreferences", "Preferences", "Cmd+,"),
      aboutItem("FileAbout", "About..."),
  });
}

}  // namespace torvek
