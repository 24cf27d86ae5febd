// The StratMap window's item arrays: the three recent-file submenus, the
// preview's background submenu and the Windows-menu entries of the open
// StratMap windows. The bar is shared, so a rebuild in one window shows in
// every StratMap window.

#include <unistd.h>

#include <filesystem>

#include "app/App.h"
#include "archivetools/ArchiveIndex.h"
#include "archivetools/PixArchive.h"
#include "core/Cp1252.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

namespace {

constexpr const char* kRecentArrays[] = {"MenuRecentStratmap", "Menu2RecentCCImages", "Menu2RecentScrnGadg"};
constexpr RecentKind kRecentKinds[] = {RecentKind::Stratmaps, RecentKind::CCImages, RecentKind::ScrnGadg};

// Backdrops the preview can choose from; larger archives are refused.
constexpr int32_t kMaxBackdropEntries = 500;

bool isReadableFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec) &&
         ::access(path.c_str(), R_OK) == 0;
}

void populate(MenuBarModel& bar, int32_t kind) {
  Settings& s = appSettings();
  const RecentKind k = kRecentKinds[kind];
  populateRecentMenu(bar, kRecentArrays[kind], s.recentList(k), s.recentCount(k), s.recentMenuItemsCount(k));
}

}  // namespace

void WindowStratMap::PopulateMenuRecentStratmaps() { populate(*menuBarModel(), 0); }
void WindowStratMap::PopulateMenuRecentCCImages() { populate(*menuBarModel(), 1); }
void WindowStratMap::PopulateMenuRecentScrnGadg() { populate(*menuBarModel(), 2); }

bool WindowStratMap::recentMenuChosen(int32_t kind, int32_t index) {
  const MenuItem* item = menuBarModel()->find(kRecentArrays[kind], index);
  if (!item) return true;
  const std::string text = item->text();
  switch (recentChoice(text)) {
    case RecentChoice::Nothing:
      return true;
    case RecentChoice::Clear:
      appSettings().clearRecent(kRecentKinds[kind]);
      populate(*menuBarModel(), kind);
      return true;
    case RecentChoice::Load:
      break;
  }
  // A path that no longer names a readable file changes nothing.
  if (!isReadableFile(text)) return true;
  if (kind == 0) {
    // A load replaces the document: unsaved changes are asked about first.
    if (doc_.changed() && eventCancelClose(false)) return true;
    LoadStratMapTXT(text);
  } else if (kind == 1) {
    LoadCCImages(text);
  } else {
    showNotAvailableYet("Loading a ScrnGadg.gdg into the lists");
  }
  return true;
}

void WindowStratMap::LoadCCImages(const std::string& path) {
  ArchiveIndex index = readArchiveIndexFile(path, kPixMagic, kPixIndexEntrySize);
  if (index.error == ArchiveIndexError::EmptyFile) return;
  const std::string name = std::filesystem::path(path).filename().string();
  if (index.error != ArchiveIndexError::None || index.count < 1 || index.count > kMaxBackdropEntries) {
    ui().errorMsgBox("Loading (CCImages) " + name + ": out of bounds: can handle only 500 entries max.");
    return;
  }
  thisWindowCCImagesFileName = path;
  thisWindowCCImagesNumberOfEntries = index.count;
  // One cache slot per entry of this archive, all empty.
  thisWindowCCImagesAlreadyLoadedPicts.assign(static_cast<size_t>(index.count), nullptr);
  MenuBarModel& bar = *menuBarModel();
  const auto* bytes = reinterpret_cast<const unsigned char*>(index.bytes.data());
  for (int32_t k = 0; k < index.count; ++k) {
    const PixIndexEntry entry = decodePixIndexEntry(bytes + static_cast<size_t>(k) * kPixIndexEntrySize);
    MenuItem* item = bar.find("MenuGadgPreviewBack", k + 1);
    if (!item) item = createArrayElement(bar, "MenuGadgPreviewBack", "");
    if (!item) break;
    item->setText(cp1252ToUtf8(entry.name));
    item->setVisible(true);
    item->setChecked(false);
  }
  for (int32_t k = index.count + 1;; ++k) {
    MenuItem* item = bar.find("MenuGadgPreviewBack", k);
    if (!item) break;
    item->setVisible(false);
  }
  ActionMenuGadgPreviewBack(0);
  appSettings().AddToRecentCCImages(path);
  PopulateMenuRecentCCImages();
}

// Moves the check mark to the chosen backdrop. The picture itself is
// decoded for the gadget preview, which is not built yet.
bool WindowStratMap::ActionMenuGadgPreviewBack(int32_t index) {
  MenuBarModel& bar = *menuBarModel();
  for (int32_t k = 0;; ++k) {
    MenuItem* item = bar.find("MenuGadgPreviewBack", k);
    if (!item) break;
    item->setChecked(k == index);
  }
  thisWindowCanvasBackdrop = nullptr;
  return true;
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
