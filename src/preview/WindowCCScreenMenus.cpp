// The preview's side of its menu bar: the handlers bound by item name, the
// commands handed on to the owner, and the enabling pass that sets the
// shared bar's states from this preview's owner before a menu opens.

#include "appservices/AppServices.h"
#include "core/ListBoxData.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "platform/Controls.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewCommands.h"
#include "previewlogic/PreviewMenuStates.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

void WindowCCScreen::addMenuHandlers() {
  addMenuHandler("EditCopy", [this] { return editCopy(); });
  addMenuHandler("EditPaste", [this] { return editPaste(); });
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
  for (const PreviewForward& f : previewForwards()) {
    const char* item = f.previewItem;
    addMenuHandler(item, [this, item] { return forward(item); });
  }
  for (const char* key : previewCommandKeys()) addMenuHandler(key, [this, key] { return UnifiedCMMAction(key); });
  addMenuArrayHandler("Menu3RecentCCImages", [this](int32_t i) { return recentArchive(true, i); });
  addMenuArrayHandler("Menu3RecentScrnGadg", [this](int32_t i) { return recentArchive(false, i); });
  addMenuArrayHandler("Menu3RecentTarga", [this](int32_t i) { return recentBackdrop(true, i); });
  addMenuArrayHandler("Menu3RecentPicture", [this](int32_t i) { return recentBackdrop(false, i); });
  addMenuArrayHandler("MenuGadgPreviewBack", [this](int32_t i) { return menuGadgPreviewBackChosen(i); });
  addMenuHandler("ShowMyStratWin", [this] {
    if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) owner->ownerWindow().showWindow();
    return true;
  });
  addMenuHandler("HelpPreferences", [this] { return showPreferences(); });
}

bool WindowCCScreen::forward(const char* previewItem) {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  const char* key = ownerKeyFor(previewItem);
  if (!owner || !key) return false;
  return owner->UnifiedCMMAction(key);
}

bool WindowCCScreen::recentArchive(bool ccImages, int32_t index) {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return true;
  MenuItem* element = menuBarModel()->find(ccImages ? "Menu3RecentCCImages" : "Menu3RecentScrnGadg", index);
  const std::string text = element ? element->text() : std::string();
  if (text == kRecentClear) {
    if (ccImages) {
      owner->ClearRecentCCImagesMenu();
    } else {
      owner->ClearRecentScrnGadgMenu();
    }
  } else if (recentChoice(text) == RecentChoice::Load) {
    // The owner's load tells why a file it cannot read is not loaded; the
    // path stays in the list.
    if (ccImages) {
      owner->LoadCCImages(text);
    } else {
      owner->LoadScrnGadg(text);
    }
  }
  return true;
}

bool WindowCCScreen::showPreferences() {
  // At the StratMap colours, which the outlines and labels use.
  if (AppServices* app = appServices()) app->showPreferences(PrefsTab::StratMapColors);
  return true;
}

void WindowCCScreen::eventEnableMenuItems() {
  MenuBarModel& bar = *menuBarModel();
  const auto isNone = [&bar](const char* array) {
    MenuItem* first = bar.find(array, 0);
    return !first || first->text() == kRecentNone;
  };
  PreviewMenuInput in;
  in.recentCCImagesEmpty = isNone("Menu3RecentCCImages");
  in.recentScrnGadgEmpty = isNone("Menu3RecentScrnGadg");
  in.recentTargaEmpty = isNone("Menu3RecentTarga");
  in.recentPictureEmpty = isNone("Menu3RecentPicture");
  in.backdropReading = backdropReading();
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) {
    const ListBoxData* list = focusedListData();
    in.owner = true;
    in.focus = list != nullptr;
    in.hasBackdrop = owner->canvasBackdrop() != nullptr;
    in.focusInForeground = owner->focusedListIsInForeground();
    in.focusNotEmpty = list && list->ListCount() > 0;
    in.focusMultiSelect = list && list->selectionType() == ListBoxData::SelectionType::Multiple;
    in.hasStratMapPath = !owner->stratMapDocument().path().empty();
    in.gadgetFileLoaded = owner->scrnGadgLoaded();
    in.switches = owner->previewSwitches();
  }
  for (const PreviewMenuState& state : previewMenuStates(in)) {
    MenuItem* item = state.index >= 0 ? bar.find(state.item, state.index) : bar.find(state.item);
    if (!item) continue;
    if (state.enabled) item->setEnabled(*state.enabled);
    if (state.checked) item->setChecked(*state.checked);
  }
  // The background submenu is shared by all previews: it names this
  // preview's owner's images whenever a menu of this preview opens.
  updateBackgroundMenu();
}

}  // namespace torvek
