#pragma once
// What the map browser's controllers (the installation list, the map
// preview, the overview canvas and the map-size line) need of the window
// that holds them. The BTD window implements it; tests use a small host of
// their own. Everything else the controllers do through the document and
// the dialog seam.

#include <cstdint>
#include <optional>
#include <string>

#include "btd/BTDCommands.h"
#include "btd/VictoryLocationClass.h"

namespace torvek {

class BTDDocument;
class MenuBarModel;

class MapBrowserHost {
 public:
  virtual ~MapBrowserHost() = default;

  // The open BTD.
  virtual BTDDocument& document() = 0;
  // The bar whose captions the contextual menus repeat (they are command
  // keys of the window's dispatcher).
  virtual MenuBarModel& menuBar() = 0;

  // ActionLoadBTD: loads the map selected in the installation list. The
  // window calls MapBrowser::loadSelectedMap, which does the work.
  virtual void loadSelectedMap() = 0;
  // UnifiedCMMAction for a text chosen in a contextual menu. The overview's
  // menu gives the click (thisCMMVLindex and the tile, for "Delete this VL"
  // and "Add VL here"); the installation list's gives none and leaves the
  // window's as it is.
  virtual bool runCommand(const std::string& text, const std::optional<BTDCommandContext>& overviewClick) = 0;
  // Shows the VL dialog for record (row -1: a new VL) and returns when it
  // has closed; its Save and Delete come back through OverviewCanvasView::StoreBackVL.
  virtual void openVLDialog(const VictoryLocationClass& record, int32_t row) = 0;
  // A message for the user (App.ErrorMsgBox).
  virtual void showMessage(const std::string& message) = 0;

  // The preview triangle under the installation list is open.
  virtual bool previewOpen() const = 0;
  // A map's overview picture was loaded (or none): the window lays the
  // overview canvas out for it (AdjustOVMArea).
  virtual void overviewPictureChanged() = 0;
  // The recent installations changed: the submenu is built again
  // (App.PopulateMenuRecentInstallations).
  virtual void recentInstallationsChanged() = 0;
};

}  // namespace torvek
