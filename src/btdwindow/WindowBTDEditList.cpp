// The VL list's events and painting: a click frames the VL on the overview,
// the marker of a points or exit cell opens its pop-up menu, an in-place
// edit runs the checks its column calls for, rows are coloured by where the
// VL lies and what its exit is, and the contextual menu and the two mode
// canvases send their texts to the dispatcher.

#include <QAction>
#include <QMenu>

#include "btd/BTDListRules.h"
#include "btdwindow/CaptionGroupBox.h"
#include "btdwindow/WindowBTDEdit.h"
#include "mapbrowser/MapBrowser.h"
#include "core/ListBoxActions.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"

namespace torvek {
namespace {

constexpr const char* kMarker = "blacktriangleformenu";
constexpr int kCaptionStrip = 19;

VLRowColors rowColors(const Settings& s) {
  return VLRowColors{s.gGridVLColorOutside, s.gGridVLColorEntryExitWaR, s.gGridVLColorEntryExitCC4};
}

// The pop-up at the pointer; the chosen item's text, or nothing.
std::optional<std::string> popUp(const std::vector<std::string>& items) {
  platform::PopupMenu menu;
  for (const std::string& item : items) menu.addItem(item);
  return menu.popUp();
}

}  // namespace

void WindowBTDEdit::wireVLList() {
  auto* list = platform::control<ListBox>(this, "ListBoxVL");
  ListBoxData& vls = doc_->vls();

  list->CellClick = [this](int32_t row, int32_t column, int32_t x, int32_t) { return vlCellClick(row, column, x); };
  // A cell edit's text not yet in the document marks the title too.
  list->EditTextChange = [this] { showModifiedMark(doc_->changed()); };
  list->CellAction = [this](int32_t row, int32_t column) {
    showMessages(doc_->cellEditEnded(row, column));
    repaintOverview();
  };
  list->CellTextPaint = [this, &vls](QtCellSurface& g, int32_t row, int32_t column, int32_t, int32_t) {
    if (column == kVLColPoints || column == kVLColExit) {
      g.drawPicture(kMarker, g.width() - g.pictureWidth(kMarker) - 4, g.height() - g.pictureHeight(kMarker) - 2);
    }
    if (row < 0 || row >= vls.ListCount()) return false;
    const BTDMapState& map = doc_->map();
    g.setForeColor(vlRowTextColor(vls, row, map.megaX, map.megaY, rowColors(appSettings())).rgb());
    g.setBold(row == vls.ListIndex());
    g.drawString(vls.CellRef(row, column), 0, g.textHeight("Mg", g.width()) - 2);
    return true;
  };
  list->CellBackgroundPaint = [&vls](QtCellSurface& g, int32_t row, int32_t) {
    const Settings& s = appSettings();
    return gmPaintStripedRowBackground(&vls, &g, row, false, false,
                                       StripedRowColors{s.gListSepColor1.rgb(), s.gSMListDiffColor.rgb()});
  };
  list->ConstructContextualMenu = [this](QMenu& base, int32_t, int32_t) {
    const VLListContextMenu menu = vlListContextMenu(*doc_, bar());
    if (menu.vlIndex) thisCMMVLindex = *menu.vlIndex;
    for (const std::string& item : menu.items) base.addAction(QString::fromStdString(item));
    return true;
  };
  list->ContextualMenuAction = [this](QAction* hit) {
    if (!hit) return false;
    runCommandText(hit->text().toStdString());
    repaintOverview();
    return true;
  };
  list->MouseWheel = [&vls](int32_t, int32_t, int32_t, int32_t deltaY) {
    return gmMouseWheelListBoxAction(&vls, deltaY);
  };

  // The check box of the list mode and its label both switch the mode.
  for (const char* name : {"Canvas1DraggingEnabled", "Canvas2DraggingEnabled"}) {
    platform::control<platform::Canvas>(this, name)->onMouseDown = [this](int, int) {
      const MenuItem* item = bar().find(doc_->dragReorder() ? "VLsEnableEditing" : "VLsEnableDragreorder");
      if (item) runCommandText(item->text());
      return true;
    };
  }
  platform::control<CaptionGroupBox>(this, "GroupBoxVL")->onMouseDown = [this](int, int y) {
    if (y >= kCaptionStrip) return false;
    ui().errorMsgBox(doc_->infoAboutNumberOfVLs());
    return true;
  };
}

bool WindowBTDEdit::vlCellClick(int32_t row, int32_t column, int32_t x) {
  // A click on a VL inside the map frames its tile on the overview.
  browser_->overview().showTileOfRow(row);
  ListBoxData& vls = doc_->vls();
  if ((column != kVLColPoints && column != kVLColExit) || row != vls.ListIndex()) return false;
  auto* list = platform::control<ListBox>(this, "ListBoxVL");
  const int32_t markerWidth = QtCellSurface(nullptr, 0, 0, list->listFont()).pictureWidth(kMarker);
  if (!popupMarkerHit(column, x, list->columnWidthActual(column), markerWidth)) return false;
  vls.setListIndex(row);
  if (column == kVLColExit) {
    popupMapExits();
  } else {
    popupValuePoints();
  }
  repaintOverview();
  return true;
}

void WindowBTDEdit::popupValuePoints() {
  if (const auto chosen = popUp(valuePointsMenuItems())) doc_->choosePoints(*chosen);
  // Chosen or not, the points check and the map value follow.
  showMessages(doc_->checksAfterPointsPopup());
}

void WindowBTDEdit::popupMapExits() {
  if (const auto chosen = popUp(mapExitMenuItems(doc_->exitTargets()))) doc_->chooseExit(*chosen);
  showMessages(doc_->CheckAllCheckings());
}

}  // namespace torvek
