/*
 * Builds the menu bar shared by all gadget preview screens, using the same table builder and the
 * same call-order layout. File holds four recent-file arrays, Menu3RecentCCImages,
 * Menu3RecentScrnGadg, Menu3RecentTarga and Menu3RecentPicture, each placed in the submenu row
 * just before it. View holds MenuGadgPreviewBack, whose name matches an array in the StratMap bar,
 * but it is a separate array in a separate bar. The Windows menu has no item array. instance()
 * gives the one shared object; direct construction gives an independent bar.
 */
#include "menus/MenuBar3.h"

#include "menus/MenuTable.h"

namespace torvek {

MenuBar3& MenuBar3::instance() {
  // Built on the first call and destroyed at program exit; all preview screens show this one
  // object.
  static MenuBar3 bar;
  return bar;
}

MenuBar3::MenuBar3() {
  // Each arrayStart row here starts at "none" inside the submenu row just above it. For example,
  // Menu3RecentTarga lands in FileRecentlyLoadedTarga, because that is the most recent submenu row
  // before it.
  addMenuFromTable(*this, "FileMenu", "File", {
      item("FileClose", "Close", "Cmd+W"),
      separator("UntitledSeparator0"),
      item("FileLoadCCImagespix", "Add CCImages.pix..."),
      submenu("FileRecentlyLoadedCCImages", "Recently loaded..."),
      sub(arrayStart("Menu3RecentCCImages", "none")),
      item("FileLoadScrngadggdg", "Add ScrnGadg.gdg..."),
      submenu("FileRecentlyLoadedScrnGadg", "Recently loaded..."),
      sub(arrayStart("Menu3RecentScrnGadg", "none")),
      item("FileImportTarga", "Import 16bit-TARGA as background..."),
      submenu("FileRecentlyLoadedTarga", "Recently loaded..."),
      sub(arrayStart("Menu3RecentTarga", "none")),
      item("FileImportPicture", "Import picture as background..."),
      submenu("FileRecentlyLoadedPicture", "Recently loaded"),  // no dots, unlike its siblings
      sub(arrayStart("Menu3RecentPicture", "none")),
      separator("UntitledSeparator3"),
      quitItem("FileQuit", "Quit", "Cmd+Q"),
  });
  // EditSelectAll3 and EditDeselectAll3 carry names of their own, unlike the StratMap bar's
  // EditSelectAll and EditDeselectAll, so they bind to handlers of their own.
  addMenuFromTable(*this, "EditMenu", "Edit", {
      item("EditUndo", "Undo", "Cmd+Z"),
      separator("UntitledMenu1"),
      item("EditCut", "Cut", "Cmd+X"),
      item("EditCopy", "Copy", "Cmd+C"),
      item("EditPaste", "Paste", "Cmd+V"),
      item("EditClear", "Clear"),
      separator("UntitledSeparator4"),
      item("EditSelectAll3", "Select all", "Cmd+A"),
      item("EditDeselectAll3", "Deselect all", "Cmd+Shift+A"),
  });
  // Several View names match StratMap bar items, while their captions say "this Gadg-Preview
  // screen"; the header warns that forwarded commands must use the StratMap window's captions.
  addMenuFromTable(*this, "ViewMenu", "View", {
      item("ViewRefreshGadgPreviewscreen", "Refresh this Gadg-Preview screen"),
      item("ViewSet640x480", "Set this screen to 640x480 pixels"),
      item("ViewSet800x600", "Set this screen to 800x600 pixels"),
      separator("UntitledSeparator2"),
      item("ViewEnlargeThisGadgPreview", "Enlarge this Gadg-Preview backdrop area"),
      item("ViewSetBackdrop1200x2617", "Set Gadg-Preview backdrop area to 1200x2617 pixels"),
      item("ViewJumpToUpperLeft", "Jump to upper left corner"),
      separator("UntitledSeparator"),
      submenu("ViewPreviewscreenBackgroundMenu", "Gadg-Preview screen background image"),
      sub(arrayStart("MenuGadgPreviewBack", "<none selected>")),
      separator("UntitledSeparator1"),
      item("ViewPreviewGDGShow", "Show GDG-Images on this Gadg-Preview screen"),
      item("ViewPreviewGDGHide", "Hide GDG-Images on this Gadg-Preview screen"),
      item("ViewPreviewRectShow", "Show GDG-Rectangles on Gadg-Preview screen"),
      item("ViewPreviewRectHide", "Hide GDG-Rectangles on Gadg-Preview screen"),
      item("ViewPreviewNamesShow", "Show map names on Gadg-Preview screen"),
      item("ViewPreviewNamesHide", "Hide map names on Gadg-Preview screen"),
      item("ViewPreviewWhiteTransparency",
           "GDG-Images on this Gadg-Preview screen use 'white' as transparency"),
      item("ViewPreviewBlackWhiteTransparency",
           "GDG-Images on this Gadg-Preview screen use 'black' and 'white' as transparency"),
  });
  // These two fixed rows lead to the BTD window and to the StratMap window that belongs to this
  // screen; no item array follows them.
  addMenuFromTable(*this, "ShowWindows3Menu", "Windows", {
      item("ShowWindowsBTDEditing", "BTD Editing window"),
      item("ShowMyStratWin", "Corresponding StratMap.txt editing window"),
  });
  addMenuFromTable(*this, "HelpMenu", "Help", {
      item("HelpMainHelp", "Help", "F1"),
      preferencesItem("HelpPreferences", "Preferences", "Cmd+,"),
      aboutItem("FileAbout", "About..."),
  });
}

}  // namespace torvek
