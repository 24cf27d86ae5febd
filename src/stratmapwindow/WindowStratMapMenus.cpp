// The StratMap window's menu handlers, bound by item name from one table, and
// the enabling pass before a menu opens.

#include <QApplication>
#include <QLineEdit>

#include "appservices/AppServices.h"
#include "archivetools/ArchiveTools.h"
#include "core/Settings.h"
#include "menus/AppMenuItems.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "stratmap/CommandDispatcher.h"
#include "stratmap/FocusedList.h"
#include "stratmap/StratMapMenuEnabling.h"
#include "stratmapwindow/WindowStratMap.h"
#include "stratmapwindow/WindowStratMapBindings.h"

namespace torvek {

namespace {

// The hand-on handlers: their item's name is the command key.
bool handOn(WindowStratMap& w, const char* item) { return w.UnifiedCMMAction(item); }

}  // namespace

// Builds the table that AddMenuHandlers reads. Each entry names a menu item and gives either a
// plain handler, an array handler taking the element index, or neither. An entry with neither is
// routed by its item name to UnifiedCMMAction. A null item name is never used, so every entry
// needs its name.
const std::vector<StratMapBinding>& stratMapMenuBindings() {
  using W = WindowStratMap;
  // As a function-local static, the table is built once on the first call, and each later call
  // returns the same vector.
  static const std::vector<StratMapBinding> bindings = {
      // File
      {"FileNewStratMapWindow", nullptr, nullptr},
      {"FileLoadStratMaptxt", [](W& w) { w.ActionImportStratMap(); return true; }, nullptr},
      {"MenuRecentStratmap", nullptr, [](W& w, int32_t i) { return w.recentMenuChosen(0, i); }},
      {"FileSaveStratMap", nullptr, nullptr},
      {"FileSaveAsStratMap", nullptr, nullptr},
      {"FileClose", [](W& w) { w.closeWindow(); return true; }, nullptr},
      {"FileLoadCCImagespix", nullptr, nullptr},
      {"Menu2RecentCCImages", nullptr, [](W& w, int32_t i) { return w.recentMenuChosen(1, i); }},
      {"FileLoadScrngadggdg", nullptr, nullptr},
      {"Menu2RecentScrnGadg", nullptr, [](W& w, int32_t i) { return w.recentMenuChosen(2, i); }},
      {"FileToolPixExtract", [](W&) { CC4ImagesToTGA(false, "pix"); return true; }, nullptr},
      {"FileToolPixRebuild",
       [](W&) {
         // The rebuild writes CCImages.pix and takes its folder from the settings' last TEX
         // folder, read when the item is chosen.
         TGAtoCCImagesOrTex("CCImages.pix", appSettings().gLastFolderSelectedTEX);
         return true;
       },
       nullptr},
      {"FileToolGDGExtract", [](W&) { GDGExtract("GDG", true); return true; }, nullptr},
      {"FileToolGDGRebuild", [](W&) { GDGRebuild("GDG", true); return true; }, nullptr},
      // Edit
      {"EditUndo", nullptr, nullptr},
      {"EditCut", [](W& w) { return w.editCutClearPaste(0); }, nullptr},
      {"EditCopy", [](W& w) { return w.withTextFieldRule("EditCopy"); }, nullptr},
      {"EditCopyAll", [](W& w) { return w.withTextFieldRule("EditCopyAll"); }, nullptr},
      {"EditPaste", [](W& w) { return w.editCutClearPaste(2); }, nullptr},
      {"EditClear", [](W& w) { return w.editCutClearPaste(1); }, nullptr},
      {"EditSelectAll", [](W& w) { return w.withTextFieldRule(kKeySelectAll); }, nullptr},
      {"EditDeselectAll", [](W& w) { return w.withTextFieldRule(kKeyDeselectAll); }, nullptr},
      {"EditClearAll", [](W& w) { return w.withTextFieldRule("EditClearAll"); }, nullptr},
      {"EditSetAllWidthHeightToGDG", nullptr, nullptr},
      {"EditCheckAllWidthsHeightsAgainstGDG", nullptr, nullptr},
      {"EditSortAll", nullptr, nullptr},
      {"EditRenumberAll", nullptr, nullptr},
      // View
      {"ViewSetwidthto800pixels", [](W& w) { w.setWindowSize(800, w.windowHeight()); return true; }, nullptr},
      {"ViewShowGDGnames", nullptr, nullptr},
      {"ViewHideGDGnames", nullptr, nullptr},
      {"ViewDefaultColumnWidthsThis", nullptr, nullptr},
      {"ViewDefaultColumnWidthsAll", nullptr, nullptr},
      {"ViewRefreshGadgPreviewscreen", nullptr, nullptr},
      {"ViewEnlargeGadgPreview", [](W& w) { return w.UnifiedCMMAction(kKeyEnlargePreview); }, nullptr},
      {"MenuGadgPreviewBack", nullptr, [](W& w, int32_t i) { return w.ActionMenuGadgPreviewBack(i); }},
      {"ViewPreviewGDGShow", nullptr, nullptr},
      {"ViewPreviewGDGHide", nullptr, nullptr},
      {"ViewPreviewRectShow", nullptr, nullptr},
      {"ViewPreviewRectHide", nullptr, nullptr},
      {"ViewPreviewNamesShow", nullptr, nullptr},
      {"ViewPreviewNamesHide", nullptr, nullptr},
      {"ViewPreviewWhiteTransparency", nullptr, nullptr},
      {"ViewPreviewBlackWhiteTransparency", nullptr, nullptr},
      // Maps: add, duplicate and delete only on the lists that allow them
      {"MapsAddNewMap",
       [](W& w) {
         // An add is offered on the SM list and both naval lists. The last argument is false here,
         // as for the arrow add, and true for every duplicate and delete entry.
         return w.focusTestedMapsCommand("MapsAddNewMap", {SmList::SM, SmList::NavalAllied, SmList::NavalAxis}, false);
       },
       nullptr},
      {"MapsAddNewArrow", [](W& w) { return w.focusTestedMapsCommand("MapsAddNewArrow", {SmList::SA}, false); },
       nullptr},
      {"MapsDuplicateThisMap",
       [](W& w) {
         // A map can be duplicated only on the two naval lists, not on the SM list, though it can
         // be added and deleted there.
         return w.focusTestedMapsCommand("MapsDuplicateThisMap", {SmList::NavalAllied, SmList::NavalAxis}, true);
       },
       nullptr},
      {"MapsDuplicateThisArrow",
       [](W& w) { return w.focusTestedMapsCommand("MapsDuplicateThisArrow", {SmList::SA}, true); }, nullptr},
      {"MapsDeleteThisMap",
       [](W& w) {
         // Deleting a map uses the same three lists as adding one.
         return w.focusTestedMapsCommand("MapsDeleteThisMap", {SmList::SM, SmList::NavalAllied, SmList::NavalAxis},
                                         true);
       },
       nullptr},
      {"MapsDeleteThisArrow", [](W& w) { return w.focusTestedMapsCommand("MapsDeleteThisArrow", {SmList::SA}, true); },
       nullptr},
      {"MapsSortName", nullptr, nullptr},
      {"MapsSortNumber", nullptr, nullptr},
      {"MapsSetWidthHeightToGDG", nullptr, nullptr},
      {"MapsEnableDragReorder", nullptr, nullptr},
      {"MapsEnableEditing", nullptr, nullptr},
      {"MapsEnableMultiSelection", nullptr, nullptr},
      {"MapsEnableSingleSelection", nullptr, nullptr},
      {"MapsIncreaseFontSize", nullptr, nullptr},
      {"MapsDecreaseFontSize", nullptr, nullptr},
      // Windows and Help
      {"ShowWindowsGadgPreview", nullptr, nullptr},
      {"ShowStratWin", nullptr, [](W& w, int32_t i) { return w.showStratWinChosen(i); }},
      {"HelpPreferences",
       [](W&) {
         // Without application services nothing opens, but the choice still counts as handled.
         if (AppServices* app = appServices()) app->showPreferences(PrefsTab::StratMapLists);
         return true;
       },
       nullptr},
  };
  return bindings;
}

// Registers one handler per table entry. An array handler wins over a plain one. The closures
// capture this, so each call acts on this window even though the menu bar is shared.
void WindowStratMap::AddMenuHandlers() {
  for (const StratMapBinding& b : stratMapMenuBindings()) {
    const char* item = b.item;
    if (b.arrayHandler) {
      // The binding's function is copied into the closure, so the closure does not depend on the
      // table entry staying where it is.
      addMenuArrayHandler(item, [this, h = b.arrayHandler](int32_t i) { return h(*this, i); });
    } else if (b.handler) {
      addMenuHandler(item, [this, h = b.handler] { return h(*this); });
    } else {
      // The captured item points at a string literal in the static table, so the pointer stays
      // valid for the program's life.
      addMenuHandler(item, [this, item] { return handOn(*this, item); });
    }
  }
}

// The rectangle fields of the last page, and the field of a cell being
// edited in place.
bool WindowStratMap::textFieldHasFocus() const {
  // qobject_cast yields null for a null focus widget or a non-QLineEdit. So the result is false
  // when nothing has focus, and when a line edit in another window has it.
  QWidget* focus = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(focus) && isAncestorOf(focus);
}

// The order matters. The window list is refreshed first, then the inputs are gathered and the
// state table is applied. The background submenu is rebuilt after that. The busy override comes
// last, so its disabling wins over anything the state table enabled.
void WindowStratMap::eventEnableMenuItems() {
  MenuBarModel& bar = *menuBarModel();
  Settings& s = appSettings();
  // The window list: a copy of the application's open StratMap windows.
  int32_t copied = 0;
  if (AppServices* app = appServices()) {
    for (const AppServices::WindowEntry& entry : app->stratMapWindowEntries()) {
      // At most gStratMapWindowCount entries are copied, even if the application reports more open
      // windows.
      if (copied >= s.gStratMapWindowCount) break;
      PopulateWindowMenu(copied, entry.window, entry.text);
      ++copied;
    }
  }
  // Every element from index gStratMapWindowCount up is hidden, until find returns null. For
  // example, a count of 2 with 4 elements hides indexes 2 and 3, which are left over from windows
  // that have closed.
  for (int32_t index = s.gStratMapWindowCount;; ++index) {
    MenuItem* item = bar.find("ShowStratWin", index);
    if (!item) break;
    item->setVisible(false);
  }

  StratMapMenuInputs in;
  in.focus = thisWindowListBoxHasFocus;
  in.page = currentPage();
  // The focus fields are filled only while one of this window's lists has focus; otherwise they
  // keep their defaults from StratMapMenuInputs.
  if (in.focus) {
    const ListBoxData& f = doc_.list(*in.focus);
    in.focusRows = f.ListCount();
    in.focusSelCount = f.SelCount();
    in.focusListIndex = f.ListIndex();
    in.focusMultiple = f.selectionType() == ListBoxData::SelectionType::Multiple;
  }
  // The SM list's drag and selection modes are read whatever list has focus, since the Maps menu's
  // check marks follow that list.
  const ListBoxData& sm = doc_.list(SmList::SM);
  in.smDragReorder = sm.EnableDragReorder();
  in.smMultiple = sm.selectionType() == ListBoxData::SelectionType::Multiple;
  in.textFocus = textFieldHasFocus();
  in.undoAvailable = doc_.undoAvailable();
  // An empty path means the document was not loaded from or saved to a file.
  in.hasPath = !doc_.path().empty();
  // A changed text in a cell being edited is a change to save: Save ends
  // the edit first.
  in.changed = doc_.changed() || cellEditChanged();
  const StratMapGadgets& g = *gadgets_;
  in.gadgetFile = !g.scrnGadg().path().empty();
  in.gadgetEntries = g.scrnGadg().entryCount();
  in.showGadgetColumns = g.switches().showGdgNames;
  in.previewImages = g.switches().gadgetImages;
  in.previewRectangles = g.switches().rectangles;
  in.previewNames = g.switches().mapNames;
  in.blackLikeWhite = g.scrnGadg().blackLikeWhite();
  if (AppServices* app = appServices()) in.btdWindowVisible = app->btdWindowVisible();
  // This counts every open platform window, not only StratMap windows.
  in.openWindows = static_cast<int32_t>(platform::Window::openWindows().size());
  // A recent array counts as empty when it has no element 0 or when its first element's text is
  // kRecentNone. A populated array starts with a path instead.
  auto isNone = [&bar](const char* array) {
    const MenuItem* first = bar.find(array, 0);
    return !first || first->text() == kRecentNone;
  };
  in.recentStratmapNone = isNone("MenuRecentStratmap");
  in.recentCCImagesNone = isNone("Menu2RecentCCImages");
  in.recentScrnGadgNone = isNone("Menu2RecentScrnGadg");

  for (const StratMapMenuItemState& state : stratMapMenuStates(in)) {
    // A negative index selects an item by name alone. A non-negative one selects that element of
    // an array. Names missing from the bar are skipped.
    MenuItem* item = state.index >= 0 ? bar.find(state.item, state.index) : bar.find(state.item);
    if (!item) continue;
    // Each optional is applied only when set, so an unset field leaves that property as the last
    // pass left it.
    if (state.enabled) item->setEnabled(*state.enabled);
    if (state.checked) item->setChecked(*state.checked);
    if (state.visible) item->setVisible(*state.visible);
  }
  // The bar is shared: its background submenu shows this window's archive.
  PopulateMenuGadgPreviewBack();
  // While a gadget command waits on a message box, none that would start
  // another may be chosen.
  if (g.busy()) {
    // Names that are not on the bar are passed over by the find check, so listing them is
    // harmless.
    for (const char* name : {"FileLoadCCImagespix", "FileLoadScrngadggdg", "FileRecentlyLoadedCCImages",
                             "FileRecentlyLoadedScrnGadg", "ViewPreviewscreenBackgroundMenu",
                             "ViewPreviewWhiteTransparency", "ViewPreviewBlackWhiteTransparency",
                             "EditSetAllWidthHeightToGDG", "EditCheckAllWidthsHeightsAgainstGDG",
                             "MapsSetWidthHeightToGDG"})
      if (MenuItem* item = bar.find(name)) item->setEnabled(false);
  }
}

}  // namespace torvek
