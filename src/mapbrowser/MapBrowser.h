#pragma once
// The map browser of the BTD window: the controllers of its four controls
// (the installation list ListBoxMainLeft, the preview CanvasPreviewLeft, the
// overview CanvasOVM and the map-size line StaticTextMapSize), one attach
// call per control, and the BTD load action that joins them. The window
// creates the controls, holds one MapBrowser, implements MapBrowserHost and
// forwards its commands here.

#include <optional>
#include <string>

#include "mapbrowser/InstallationListView.h"
#include "mapbrowser/OverviewCanvasView.h"

class QLabel;

namespace torvek {

class ListBox;
class MapBrowserHost;
namespace platform {
class Canvas;
}

class MapBrowser {
 public:
  // The host and its document must outlive the browser.
  explicit MapBrowser(MapBrowserHost& host);
  MapBrowser(const MapBrowser&) = delete;
  MapBrowser& operator=(const MapBrowser&) = delete;

  void attachInstallationList(ListBox& list);           // ListBoxMainLeft
  void attachPreviewCanvas(platform::Canvas& canvas);    // CanvasPreviewLeft
  void attachOverviewCanvas(platform::Canvas& canvas);   // CanvasOVM
  void attachMapSizeText(QLabel& label);                 // StaticTextMapSize

  InstallationListView& installationList() { return list_; }
  OverviewCanvasView& overview() { return overview_; }

  // ActionLoadBTD: the map of the installation list's current row, through
  // the document's load command (which asks before unsaved changes go and
  // reports what fails); after a load its overview picture is read and the
  // window asked to lay the overview out. False when nothing was loaded.
  bool loadSelectedMap();

 private:
  MapBrowserHost& host_;
  InstallationListView list_;
  OverviewCanvasView overview_;
};

}  // namespace torvek
