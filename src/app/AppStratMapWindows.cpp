// StratMap windows and their entries in the Windows menu.

#include <unistd.h>

#include <QPointer>
#include <filesystem>
#include <vector>

#include "app/App.h"
#include "menus/AppMenuItems.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {
namespace {

// True only for a path that exists, may be read by this process, and is a directory; any
// filesystem error counts as false.
bool isReadableFolder(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  if (::access(path.c_str(), R_OK) != 0) return false;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

// The entry's tag is expected to hold a QPointer to a window. The result is nullptr when the tag
// holds some other type, the window has been deleted, it is no StratMap window, or it is closed.
WindowStratMap* App::stratMapWindowOf(const MenuItem& entry) {
  const auto* held = std::any_cast<QPointer<platform::Window>>(&entry.tag());
  if (!held || held->isNull()) return nullptr;
  auto* window = qobject_cast<WindowStratMap*>(held->data());
  return window && !window->isClosed() ? window : nullptr;
}

// An unreadable folder is refused before any window is made.
WindowStratMap* App::CreateNewWindowStratMap(const std::optional<std::string>& folder) {
  if (folder && !isReadableFolder(*folder)) return nullptr;
  // The other StratMap windows are gathered before the new one exists, so the cascade places it
  // among them and not against itself.
  std::vector<platform::Window*> others;
  for (platform::Window* w : platform::Window::openWindows())
    if (qobject_cast<WindowStratMap*>(w)) others.push_back(w);
  auto* window = new WindowStratMap();
  window->setVisibleState(false);  // shown once it has its place
  window->open();
  window->cascadeAmong(others);
  window->showWindow();
  if (folder) {
    // Loading may destroy the window; the guard turns null in that case, and the window is not
    // touched again.
    QPointer<WindowStratMap> guard(window);
    const bool loaded = window->LoadStratMapTXT(*folder);
    if (!guard) return nullptr;
    if (!loaded) {
      // A load that fails closes the new window, and it gets no menu entry.
      window->closeWindow();
      return nullptr;
    }
  }
  PopulateMenuWindowStratMapNewEntry(*window);
  return window;
}

platform::Window* App::newStratMapWindow(const std::optional<std::string>& folder) {
  return CreateNewWindowStratMap(folder);
}

// The entries are walked by index until find returns none; hidden entries are skipped, and a
// visible entry whose window is gone is still listed, with nullptr.
std::vector<AppServices::WindowEntry> App::stratMapWindowEntries() const {
  std::vector<WindowEntry> entries;
  for (int32_t index = 0;; ++index) {
    const MenuItem* entry = bar_.find("ShowStratmap", index);
    if (!entry) break;
    if (entry->visible()) entries.push_back({stratMapWindowOf(*entry), entry->text()});
  }
  return entries;
}

void App::PopulateMenuWindowStratMapNewEntry(WindowStratMap& window) {
  MenuItem* entry = nullptr;
  int32_t index = 0;
  for (;; ++index) {
    MenuItem* item = bar_.find("ShowStratmap", index);
    if (!item) {
      // Every existing entry is in use: the array grows by one.
      entry = createShowStratmapElement(bar_);
      if (!entry) return;
      break;
    }
    // A hidden entry, or one whose window is gone, is reused before the menu grows.
    if (!item->visible() || !stratMapWindowOf(*item)) {
      entry = item;
      break;
    }
  }
  // The entry's own index is preferred over the loop's, and the number starts at 1. For example,
  // the entry at index 2 is titled "… #3".
  const int32_t number = entry->index().value_or(index) + 1;
  entry->setText(window.title() + "   #" + std::to_string(number));
  entry->setTag(QPointer<platform::Window>(&window));
  entry->setVisible(true);
  // The window keeps a pointer back to its menu entry.
  window.thisWindowCallingMenuItem = entry;
  ++settings().gStratMapWindowCount;
}

}  // namespace torvek
