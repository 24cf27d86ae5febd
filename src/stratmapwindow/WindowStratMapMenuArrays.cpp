// The StratMap window's item arrays: the three recent-file submenus, the
// preview's background submenu and the Windows-menu entries of the open
// StratMap windows. The bar is shared, so a rebuild in one window shows in
// every StratMap window.

#include "core/Settings.h"
#include "core/UiSeam.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "gadgets/ui/PreviewScreen.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

namespace {

constexpr const char* kRecentArrays[] = {"MenuRecentStratmap", "Menu2RecentCCImages", "Menu2RecentScrnGadg"};
constexpr RecentKind kRecentKinds[] = {RecentKind::Stratmaps, RecentKind::CCImages, RecentKind::ScrnGadg};

void populate(MenuBarModel& bar, int32_t kind) {
  Settings& s = appSettings();
  const RecentKind k = kRecentKinds[kind];
  populateRecentMenu(bar, kRecentArrays[kind], s.recentList(k), s.recentCount(k), s.recentMenuItemsCount(k));
}

}  // namespace

void WindowStratMap::PopulateMenuRecentStratmaps() { populate(*menuBarModel(), 0); }
// The preview's bar has its own submenus of these lists.
void WindowStratMap::PopulateMenuRecentCCImages() {
  populate(*menuBarModel(), 1);
  if (PreviewScreen* p = previewWindow()) p->PopulateMenuRecentCCImages();
}

void WindowStratMap::PopulateMenuRecentScrnGadg() {
  populate(*menuBarModel(), 2);
  if (PreviewScreen* p = previewWindow()) p->PopulateMenuRecentScrnGadg();
}

bool WindowStratMap::recentMenuChosen(int32_t kind, int32_t index) {
  const MenuItem* item = menuBarModel()->find(kRecentArrays[kind], index);
  if (!item) return true;
  const std::string text = item->text();
  switch (recentChoice(text)) {
    case RecentChoice::Nothing:
      return true;
    case RecentChoice::Clear:
      appSettings().clearRecent(kRecentKinds[kind]);
      if (kind == 1) {
        PopulateMenuRecentCCImages();
      } else if (kind == 2) {
        PopulateMenuRecentScrnGadg();
      } else {
        populate(*menuBarModel(), kind);
      }
      return true;
    case RecentChoice::Load:
      break;
  }
  // A path that no longer names a readable file changes nothing; the
  // loaders say why.
  if (kind == 0) {
    // A load replaces the document: unsaved changes are asked about first,
    // once the file is known to be readable.
    if (refuseChosenStratMap(text)) return true;
    if (doc_.changed() && eventCancelClose(false)) return true;
    LoadStratMapTXT(text);
  } else if (kind == 1) {
    gadgets_->LoadCCImages(text);
  } else {
    gadgets_->LoadScrnGadg(text);
  }
  return true;
}

void WindowStratMap::LoadCCImages(const std::string& path) { gadgets_->LoadCCImages(path); }

bool WindowStratMap::ActionMenuGadgPreviewBack(int32_t index) {
  gadgets_->ActionMenuGadgPreviewBack(index);
  return true;
}

void WindowStratMap::PopulateMenuGadgPreviewBack() {
  MenuBarModel& bar = *menuBarModel();
  const std::vector<BackgroundMenuItem>& items = gadgets_->backgroundMenu().items();
  for (int32_t k = 0;; ++k) {
    MenuItem* item = bar.find("MenuGadgPreviewBack", k);
    if (k >= static_cast<int32_t>(items.size())) {
      // Left from a longer archive of another window: not this window's.
      if (!item) break;
      item->setVisible(false);
      item->setChecked(false);
      continue;
    }
    if (!item) item = createArrayElement(bar, "MenuGadgPreviewBack", "");
    if (!item) break;
    const BackgroundMenuItem& choice = items[static_cast<size_t>(k)];
    item->setText(choice.text);
    item->setVisible(choice.visible);
    item->setChecked(choice.checked);
  }
}

void WindowStratMap::PopulateWindowMenu(int32_t index, platform::Window* w, const std::string& text) {
  if (!w) return;
  MenuBarModel& bar = *menuBarModel();
  MenuItem* item = bar.find("ShowStratWin", index);
  if (!item) item = createArrayElement(bar, "ShowStratWin", "");
  if (!item) return;
  item->setText(text);
  item->setTag(QPointer<platform::Window>(w));
  item->setVisible(true);
}

bool WindowStratMap::showStratWinChosen(int32_t index) {
  if (const MenuItem* item = menuBarModel()->find("ShowStratWin", index))
    if (const auto* held = std::any_cast<QPointer<platform::Window>>(&item->tag()))
      if (auto* window = qobject_cast<WindowStratMap*>(held->data()); window && !window->isClosed())
        window->showWindow();
  return true;
}

}  // namespace torvek
