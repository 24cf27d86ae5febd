/*
 * Wires the window's controls to the installation-list and overview controllers and runs the BTD
 * load. The list supplies the selected map, the document's load command loads it, and only a
 * successful load refreshes the overview.
 */
#include "mapbrowser/MapBrowser.h"

#include "btd/BTDFileCommands.h"
#include "mapbrowser/MapBrowserHost.h"

namespace torvek {

MapBrowser::MapBrowser(MapBrowserHost& host) : host_(host), list_(host), overview_(host) {}

void MapBrowser::attachInstallationList(ListBox& list) { list_.attach(list); }

void MapBrowser::attachPreviewCanvas(platform::Canvas& canvas) { list_.attachPreview(canvas); }

void MapBrowser::attachOverviewCanvas(platform::Canvas& canvas) { overview_.attach(canvas); }

void MapBrowser::attachMapSizeText(QLabel& label) { overview_.attachMapSizeText(label); }

bool MapBrowser::loadSelectedMap() {
  const std::optional<MapSelection> map = list_.selectedMap();
  if (!map) return false;
  if (!actionLoadBTD(host_.document(), *map)) return false;
  // The picture is read before the window is told, so the layout sees the new picture.
  overview_.loadPicture();
  host_.overviewPictureChanged();
  return true;
}

}  // namespace torvek
