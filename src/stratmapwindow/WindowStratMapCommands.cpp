// The StratMap window's commands: every key goes to the document's command
// table, and the window carries out what the commands leave for it (the
// save dialog, a new window, the preview, the image archives, the columns).
// Loading and saving run here too, since they talk to the user.

#include <optional>
#include <stdexcept>

#include "appservices/AppServices.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "files/WriteRefusal.h"
#include "stratmap/CommandDispatcher.h"
#include "stratmap/FocusedList.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapFiles.h"
#include "stratmap/StratMapSaveCommand.h"
#include "stratmap/StratMapUndo.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

bool WindowStratMap::UnifiedCMMAction(const std::string& key) {
  const CommandContext context{thisWindowListBoxHasFocus, currentPage(), &appSettings()};
  const CommandOutcome outcome = torvek::UnifiedCMMAction(doc_, key, context);
  performEffects(outcome.effects);
  return true;
}

void WindowStratMap::ThisListBoxTask(SmList list, int32_t task) {
  performEffects(torvek::ThisListBoxTask(doc_, list, task, appSettings()));
}

void WindowStratMap::performEffects(const EditEffects& effects) {
  for (const EditEffect& e : effects) {
    if (performUiEffect(e)) continue;
    switch (e.kind) {
      case EffectKind::SaveDocument: saveDocument(false); break;
      case EffectKind::SaveDocumentAs: saveDocument(true); break;
      case EffectKind::NewWindow:
        if (AppServices* app = appServices()) app->newStratMapWindow(std::nullopt);
        break;
      case EffectKind::ShowPreview:
        gadgets_->InitMyWindowCCScreen(true);
        // The application installs the preview's factory before any window
        // opens: a window left without its preview is a programming error.
        if (!gadgets_->preview()) throw std::logic_error("no preview window: the preview factory is not installed");
        break;
      case EffectKind::FitPreviewBackdrop: gadgets_->AdjustPreviewBackdropToListBoxMaximum(e.list); break;
      case EffectKind::EnlargePreviewBackdrop: gadgets_->EnlargePreviewBackdrop(); break;
      case EffectKind::ImportCCImages: gadgets_->ActionImportCCImages(); break;
      case EffectKind::ImportScrnGadg: gadgets_->ActionImportScrnGadg(); break;
      case EffectKind::ShowGadgetColumns: ActionShowGDGNamesAndOffsets(e.on); break;
      case EffectKind::PreviewShowImages: gadgets_->SetScrnGadgPreviewOn(e.on); break;
      case EffectKind::PreviewShowRectangles: gadgets_->SetScrnRectPreviewOn(e.on); break;
      case EffectKind::PreviewShowNames: gadgets_->SetScrnMapNamesPreviewOn(e.on); break;
      case EffectKind::PreviewBlackTransparent: gadgets_->SetScrnGadgPreviewBlackLikeWhite(e.on); break;
      default: break;
    }
  }
}

bool WindowStratMap::LoadStratMapTXT(const std::string& fileOrFolder) {
  if (const auto error = loadStratMapCommand(doc_, fileOrFolder)) {
    ui().errorMsgBox(error->message);
    return false;
  }
  appSettings().AddToRecentStratmap(doc_.path());
  PopulateMenuRecentStratmaps();
  return true;
}

bool WindowStratMap::refuseChosenStratMap(const std::string& path) {
  const std::optional<std::string> refusal = stratMapFileRefusal(path);
  if (refusal) ui().errorMsgBox(*refusal);
  return refusal.has_value();
}

void WindowStratMap::ActionImportStratMap() {
  // A load replaces the document: unsaved changes are asked about first.
  if (doc_.changed() && eventCancelClose(false)) return;
  if (const auto path = ui().openFile(stratMapImportRequest()); path && !refuseChosenStratMap(*path))
    LoadStratMapTXT(*path);
}

bool WindowStratMap::saveDocument(bool askForPath) {
  std::string path = askForPath ? std::string() : doc_.path();
  for (;;) {
    if (!path.empty()) {
      // A file that cannot be written (a read-only one, also when chosen
      // again in the dialog) is never replaced: the user hears why and may
      // choose another.
      const std::optional<std::string> why = fileWriteRefusal(path);
      if (!why) return SaveStratMapTXT(doc_, path);
      if (!ui().askUser(saveElsewhereQuestion(path, *why))) return false;
    }
    const auto chosen = ui().saveFile(stratMapSaveRequest());
    if (!chosen) return false;
    path = *chosen;
  }
}

bool WindowStratMap::focusTestedMapsCommand(const char* key, std::initializer_list<SmList> lists,
                                            bool needsSelection) {
  const std::optional<SmList> focus = thisWindowListBoxHasFocus;
  if (!focus || std::find(lists.begin(), lists.end(), *focus) == lists.end()) return false;
  if (needsSelection && doc_.list(*focus).SelCount() <= 0) return false;
  return UnifiedCMMAction(key);
}

bool WindowStratMap::withTextFieldRule(const char* key) {
  if (textFieldHasFocus()) return false;
  return UnifiedCMMAction(key);
}

bool WindowStratMap::editCutClearPaste(int32_t which) {
  if (textFieldHasFocus()) return false;
  const int32_t page = currentPage();
  const Settings& s = appSettings();
  switch (which) {
    case 0: performEffects(EditCutAction(doc_, page, thisWindowListBoxHasFocus, s)); break;
    case 1: performEffects(EditClearAction(doc_, page, thisWindowListBoxHasFocus, s)); break;
    default: performEffects(EditPasteAction(doc_, page, thisWindowListBoxHasFocus, s)); break;
  }
  return true;
}

void WindowStratMap::SetStratmapVersion(int32_t version) {
  // What a save writes changes with the version: an undoable change.
  UndoableCommand command(doc_);
  doc_.SetStratmapVersion(version);
  command.finish();
}

void WindowStratMap::ActionShowGDGNamesAndOffsets(bool show) { gadgets_->ActionShowGDGNamesAndOffsets(show); }

}  // namespace torvek
