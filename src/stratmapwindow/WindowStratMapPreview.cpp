// What the gadget preview asks of the StratMap window that owns it: the
// focused list and its columns, the pages, the switches, the gadget images,
// the backdrop and the archives (held by the window's gadget side), and the
// window's following of its lists in the preview.

#include <QRadioButton>
#include <QTabWidget>

#include "core/Settings.h"
#include "core/TextNumbers.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "stratmap/FocusedList.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

PreviewScreen* WindowStratMap::previewWindow() const { return gadgets_->preview(); }

bool WindowStratMap::mapListShowsGadgetRects() const {
  return platform::control<QRadioButton>(this, "RadioButtonSMPreviewGDG")->isChecked();
}

ColumnLookup WindowStratMap::columnLookups() const { return gadgets_->columns(); }

bool WindowStratMap::focusedListIsInForeground() const {
  return FocussedListBoxIsInForeground(currentPage(), thisWindowListBoxHasFocus);
}

std::string WindowStratMap::tabCaption(int32_t page) const {
  return platform::control<QTabWidget>(this, "TabPanel1")->tabText(page).toStdString();
}

void WindowStratMap::showList(SmList list, std::optional<bool> gadgetRects) {
  setCurrentPage(pageOfList(list));
  listBox(list).setFocus(Qt::OtherFocusReason);
  // The focus event comes only once the window is active: follow it now.
  FollowFocusToThisListBox(list);
  if (gadgetRects)
    platform::control<QRadioButton>(this, *gadgetRects ? "RadioButtonSMPreviewGDG" : "RadioButtonSMPreviewCenters")
        ->setChecked(true);
}

PreviewSwitches WindowStratMap::previewSwitches() const {
  const GadgetViewSwitches& s = gadgets_->switches();
  return {.rectangles = s.rectangles,
          .images = s.gadgetImages,
          .names = s.mapNames,
          .blackLikeWhite = gadgets_->scrnGadg().blackLikeWhite()};
}

std::string WindowStratMap::scrnGadgFileName() const { return gadgets_->scrnGadg().path(); }

int32_t WindowStratMap::scrnGadgNumberOfEntries() const { return gadgets_->scrnGadg().entryCount(); }

GadgetImageLookup WindowStratMap::gadgetImage(SmList list, int32_t row) { return gadgets_->gadgetImage(list, row); }

platform::PicturePtr WindowStratMap::canvasBackdrop() const { return gadgets_->backdrop(); }

void WindowStratMap::setCanvasBackdrop(platform::PicturePtr picture) { gadgets_->setBackdrop(std::move(picture)); }

const BackgroundMenu& WindowStratMap::backgroundMenu() const { return gadgets_->backgroundMenu(); }

void WindowStratMap::chooseBackground(int32_t item) { gadgets_->ActionMenuGadgPreviewBack(item); }

void WindowStratMap::LoadScrnGadg(const std::string& path) { gadgets_->LoadScrnGadg(path); }

void WindowStratMap::ClearRecentCCImagesMenu() {
  appSettings().clearRecent(RecentKind::CCImages);
  PopulateMenuRecentCCImages();
}

void WindowStratMap::ClearRecentScrnGadgMenu() {
  appSettings().clearRecent(RecentKind::ScrnGadg);
  PopulateMenuRecentScrnGadg();
}

void WindowStratMap::previewClosed(PreviewScreen&) { gadgets_->previewClosed(); }

void WindowStratMap::previewFollowsFocus() {
  if (PreviewScreen* p = previewWindow()) {
    p->SetPopupMenuWhichList();
    p->RePaintCanvas();
  }
}

void WindowStratMap::previewFollowsSelection(SmList list) {
  PreviewScreen* p = previewWindow();
  if (!p || list != thisWindowListBoxHasFocus || !appSettings().gSMViewJumpToRect) return;
  // The preview brings a newly selected row into view.
  const ListBoxData& data = doc_.list(list);
  const int32_t row = data.ListIndex();
  if (row < 0) return;
  const ColumnLookup c = columnLookups();
  p->CenterCanvas(textToInt32(data.CellRef(row, c.x)), textToInt32(data.CellRef(row, c.y)));
  p->RePaintCanvas();
}

void WindowStratMap::connectPreviewModeButtons() {
  // The map list's mode changes what the preview draws and which row its
  // list chooser shows.
  connect(platform::control<QRadioButton>(this, "RadioButtonSMPreviewGDG"), &QRadioButton::toggled, this,
          [this] { previewFollowsFocus(); });
}

}  // namespace torvek
