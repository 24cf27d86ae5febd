// The titles of the open StratMap windows follow the files they hold.

#include <cstdlib>

#include "core/Settings.h"
#include "menus/MenuModel.h"
#include "stratmap/StratMapWindowTitles.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {
namespace {

// What an entry of the Windows menu adds to its window's title.
constexpr const char* kEntryNumberMark = "   #";

}  // namespace

void WindowStratMap::retitleStratMapWindows(const WindowStratMap* closing) {
  std::vector<WindowStratMap*> windows;
  std::vector<std::string> paths;
  for (platform::Window* w : platform::Window::openWindows())
    if (auto* sm = qobject_cast<WindowStratMap*>(w); sm && sm != closing && !sm->isClosed()) {
      windows.push_back(sm);
      paths.push_back(sm->doc_.path());
    }
  const char* home = std::getenv("HOME");
  const std::vector<std::string> titles = stratMapWindowTitles(paths, "StratMap.txt", home ? home : "");
  for (size_t i = 0; i < windows.size(); ++i) {
    WindowStratMap& w = *windows[i];
    w.setTitle(titles[i]);
    w.showChangedMark();
    // The entry keeps its number; its title part follows the window's.
    if (MenuItem* entry = w.thisWindowCallingMenuItem) {
      const std::string text = entry->text();
      const size_t mark = text.rfind(kEntryNumberMark);
      if (mark != std::string::npos) entry->setText(w.title() + text.substr(mark));
    }
  }
}

}  // namespace torvek
