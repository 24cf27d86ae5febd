// The BTD window's menu handlers, its menu enabling, and what the command
// dispatcher asks of the window. Commands travel as the texts of their menu
// items: the forwarding handlers pass their item's caption to the
// dispatcher, as the contextual menus do.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "appservices/AppServices.h"
#include "artwork/AppPictures.h"
#include "btd/BTDFileCommands.h"
#include "btd/BTDFolderConversion.h"
#include "btdwindow/WindowBTDEdit.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "files/FileProblem.h"
#include "mapbrowser/MapBrowser.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"

namespace torvek {

// A copy of the last overview context is taken so that this command's vlIndex can be set without
// changing the stored context.
BTDCommandContext WindowBTDEdit::commandContext() const {
  // The mega tile of the overview's last contextual click ("Add VL here").
  BTDCommandContext context = overviewContext_;
  // List-driven commands put the index of their VL into thisCMMVLindex, so that value replaces
  // whatever the last overview click set.
  context.vlIndex = thisCMMVLindex;
  return context;
}

void WindowBTDEdit::runCommandText(const std::string& text) {
  // Menu handlers, contextual menus and the mode canvases all reach the dispatcher through here,
  // with the current context.
  UnifiedCMMAction(text, bar(), *doc_, *this, commandContext());
}

bool WindowBTDEdit::forwardToDispatcher(const char* itemName, bool repaint, bool setVLIndex) {
  // Commands that act on "this VL" target the VL list's current row.
  if (setVLIndex) thisCMMVLindex = doc_->vls().ListIndex();
  // A caption missing from the menu bar runs nothing, yet the handler still reports the command as
  // handled.
  if (const MenuItem* item = bar().find(itemName)) runCommandText(item->text());
  if (repaint) repaintOverview();
  return true;
}

void WindowBTDEdit::AddMenuHandlers() {
  struct Forward {
    const char* name;
    bool repaint;
    bool setVLIndex;
  };
  // Each entry gives a menu item name, whether to repaint the overview afterwards, and whether to
  // take the list's current row first. For example, VLsDeleteThisVL sets thisCMMVLindex from
  // ListIndex, dispatches, then repaints.
  static constexpr Forward kForwards[] = {
      {"FileSelectInstallation", false, false}, {"VLsAddNewVL", true, false},
      {"VLsDeleteAllVLs", true, false},         {"VLsDeleteThisVL", true, true},
      {"VLsDeleteVLsOutofmap", true, false},    {"VLsDuplicateThisVL", true, true},
      {"VLsEnableDragreorder", false, false},   {"VLsEnableEditing", false, false},
      {"MapsSortName", false, false},           {"MapsSortNumber", false, false},
      {"FileRemoveInstallation", false, false}, {"VLsIncreaseFontSize", false, false},
      {"VLsDecreaseFontSize", false, false},    {"FileLoadStratMaptxt", false, false},
      {"FileNewStratMapWindow", false, false},  {"ViewDecreaseFontsize", false, false},
      {"ViewIncreaseFontsize", false, false},
  };
  for (const Forward& f : kForwards)
    addMenuHandler(f.name, [this, f] { return forwardToDispatcher(f.name, f.repaint, f.setVLIndex); });

  addMenuHandler("FileLoadBTD", [this] {
    loadSelectedMap();
    return true;
  });
  addMenuHandler("FileImportBTD", [this] {
    actionImportBTD(*doc_);
    return true;
  });
  addMenuHandler("FileSaveBTD", [this] {
    actionSaveBTD(*doc_, browser_->installationList().saveDialogPresets());
    return true;
  });
  addMenuHandler("FileSaveAsBTDWaR", [this] { return saveAs(kBTDTypeText); });
  addMenuHandler("FileSaveAsBTDbinary4", [this] { return saveAs(kBTDTypeCC4); });
  addMenuHandler("FileSaveAsBTDbinary5", [this] { return saveAs(kBTDTypeCC5); });
  for (const char* name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll", "EditUndo"})
    addMenuHandler(name, [this, name] { return editCommand(name); });
  addMenuHandler("ViewSetwidthto900pixels", [this] {
    setWindowSize(900, windowHeight());
    return true;
  });
  // The handler receives the position of the chosen item within the recent-installations array.
  addMenuArrayHandler("MenuRecentInstallation", [this](int32_t index) { return recentInstallation(index); });
  addMenuHandler("FolderConvertBTDCC4toCCWaR", [] {
    // The folder conversion needs no open document, so nothing from this window is passed.
    ActionDoBulkConversion(kBTDTypeText);
    return true;
  });
  addMenuHandler("HelpPreferences", [] {
    if (AppServices* app = appServices()) app->showPreferences(PrefsTab::BTDInput);
    return true;
  });
}

// --- File commands ----------------------------------------------------------------------

bool WindowBTDEdit::saveAs(int32_t form) {
  actionSaveBTDAs(*doc_, form, browser_->installationList().saveDialogPresets());
  return true;
}

bool WindowBTDEdit::recentInstallation(int32_t index) {
  const MenuItem* item = bar().find("MenuRecentInstallation", index);
  // A missing item is still reported as handled, and nothing happens.
  if (!item) return true;
  const std::string& text = item->text();
  if (text == "clear this menu") {
    if (AppServices* app = appServices()) app->clearRecentInstallations();
  } else if (text != "" && text != "-" && text != "none") {
    browser_->installationList().openRecentInstallation(text);
  }
  return true;
}

// --- Edit commands on the VL list ----------------------------------------------------------

bool WindowBTDEdit::vlListHasFocus() const {
  const auto* list = platform::control<ListBox>(this, "ListBoxVL");
  const QWidget* focus = focusWidget();
  // A child of the list, such as a cell's in-place editor, counts as the list having focus.
  return focus && (focus == list || list->isAncestorOf(focus));
}

bool WindowBTDEdit::editCommand(const char* itemName) {
  const std::string_view name(itemName);
  if (name == "EditUndo") {
    // The VL list's undo, wherever the focus is (a focused field undoes its
    // own typing before this handler is asked).
    if (!doc_->RestoreFromUndo()) return false;
    // An undo can change the VLs that make up the map value, so the value is checked again.
    doc_->CheckMapValue();
    repaintOverview();
    return true;
  }
  // Every Edit item other than Undo acts only while the VL list has focus; otherwise false leaves
  // it to the platform.
  if (!vlListHasFocus()) return false;
  if (name == "EditPaste") {
    // Paste is allowed on an empty list; the other items need at least one row.
    doc_->pasteRows();
  } else if (doc_->vls().ListCount() == 0) {
    return false;  // the platform's own handling
  } else if (name == "EditCopy") {
    doc_->copyRows();
    return true;
  } else if (name == "EditSelectAll") {
    doc_->selectAllRows();
    return true;
  } else {
    // Cut or Clear; a beep signals that nothing was removed.
    const bool deleted = name == "EditCut" ? doc_->cutRows() : doc_->clearRows();
    if (!deleted) ui().beep();
  }
  // Only paste, cut and clear reach this point; copy and select-all return earlier because they
  // change no data.
  doc_->CheckMapValue();
  repaintOverview();
  return true;
}

// --- Menu enabling ----------------------------------------------------------------------------

void WindowBTDEdit::eventEnableMenuItems() {
  MenuBarModel& b = bar();
  auto set = [&b](const char* name, bool enabled) {
    if (MenuItem* item = b.find(name)) item->setEnabled(enabled);
  };
  QWidget* focus = focusWidget();
  // A focused line or text field handles the Edit items itself.
  const bool textFocus = qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
  for (const MenuItemState& state : btdDocumentMenuStates(*doc_)) {
    MenuItem* item = b.find(state.itemName);
    if (!item) continue;
    // A focused field answers the Edit items itself.
    if (textFocus && state.itemName == "EditUndo") continue;
    item->setEnabled(state.enabled);
    // The check mark is changed only when the state carries one.
    if (state.checked) item->setChecked(*state.checked);
  }
  // With no text field focused, these five items are set from the list's focus and selection,
  // which overrides whatever the document states gave them.
  if (!textFocus) {
    const ListBoxData& vls = doc_->vls();
    const bool onList = vlListHasFocus();
    set("EditSelectAll", onList && vls.ListCount() > 0);
    set("EditCopy", onList && vls.SelCount() > 0);
    set("EditCut", onList && vls.SelCount() > 0);
    set("EditClear", onList && vls.SelCount() > 0);
    set("EditPaste", onList);
  }
  const InstallationList& left = installations();
  // The installation list's current row decides the File items; for example, a map row enables
  // Load, and a folder row enables Remove and Load Strat Map.
  const int32_t current = left.data().ListIndex();
  set("FileLoadBTD", left.RowIsMap(current));
  set("FileRemoveInstallation", left.RowIsFolder(current));
  set("FileLoadStratMaptxt", left.RowIsFolder(current));
  // The placeholder "none" in the first slot means there is nothing to choose.
  if (MenuItem* first = b.find("MenuRecentInstallation", 0)) first->setEnabled(first->text() != "none");
}

// --- What the dispatcher asks of the window -------------------------------------------------

void WindowBTDEdit::enableDragReorderVL(bool enable) {
  // The document is updated first, and the check box is drawn from the document's state rather
  // than from the argument.
  doc_->EnableDragReorderVL(enable);
  platform::control<platform::Canvas>(this, "Canvas1DraggingEnabled")
      ->setBackdrop(doc_->dragReorder() ? imageCheckBoxBlue() : imageCheckBoxEmpty());
  browser_->overview().releaseGrab();  // no VL stays grabbed on the overview
}

void WindowBTDEdit::sortInstallations(int32_t column) { browser_->installationList().sortInstallations(column); }

void WindowBTDEdit::removeCurrentInstallation() { browser_->installationList().removeCurrentInstallation(); }

void WindowBTDEdit::openStratMapOfCurrentInstallation() {
  const auto folder = installations().currentInstallationFolder();
  AppServices* app = appServices();
  // With no current installation folder or no app services, nothing opens and nothing is reported.
  if (!folder || !app) return;
  // Gone or closed since it was added: say so rather than open a window
  // that finds nothing.
  if (const FileProblem problem = folderProblem(*folder, FolderUse::Read); problem != FileProblem::None) {
    // The message names the folder and the reason folderProblemText gives for reading it.
    ui().errorMsgBox("The folder '" + *folder + "' was not opened: " + folderProblemText(problem, FolderUse::Read) +
                     ".");
    return;
  }
  app->newStratMapWindow(*folder);
}

void WindowBTDEdit::openEmptyStratMapWindow() {
  // std::nullopt opens a strategic map window with no folder.
  if (AppServices* app = appServices()) app->newStratMapWindow(std::nullopt);
}

void WindowBTDEdit::selectInstallation() {
  browser_->installationList().SelectInstallation();
}

}  // namespace torvek
