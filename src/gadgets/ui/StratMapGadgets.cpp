/*
 * Implements a StratMap window's gadget side. It owns the window's ScrnGadg archive, built with
 * the picture decoder and registered with the document as its gadget-size service, and it keeps a
 * weak link to one preview screen. Every call into the preview goes through preview(), which
 * yields nullptr once the preview's widget is gone. InitMyWindowCCScreen creates and links the
 * preview, and the backdrop and switch methods do nothing until that has happened. Closing or
 * destroying the window unlinks the preview before closing it.
 */
#include "gadgets/ui/StratMapGadgets.h"

#include "gadgets/ui/GadgetPictures.h"
#include "gadgets/ui/PreviewScreen.h"
#include "gadgets/ui/StratMapGadgetsCommand.h"
#include "stratmap/CommandDispatcher.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

// A new window has room for 25 backdrop pictures until an archive says how
// many it has.
constexpr size_t kInitialBackdropSlots = 25;

StratMapGadgets::StratMapGadgets(StratMapDocument& doc, QWidget* window, Hooks hooks)
    : doc_(doc),
      window_(window),
      hooks_(std::move(hooks)),
      scrnGadg_(std::make_shared<ScrnGadgArchive>(pictureGadgetImageDecoder())),
      backdropCache_(kInitialBackdropSlots),
      backdropCacheTitles_(kInitialBackdropSlots) {
  // The list editing's fit and check commands compare with this window's
  // archive.
  doc_.setGadgetSizes(scrnGadg_);
}

StratMapGadgets::~StratMapGadgets() {
  if (PreviewScreen* p = preview()) {
    // Unlinking before closePreview means the preview's close handling holds no pointer to an
    // object that is being destroyed.
    p->setCallingStratMapWindow(nullptr);
    p->closePreview();
  }
}

void StratMapGadgets::windowOpened(const Settings& s) {
  switches_ = gadgetViewSwitchesFromSettings(s);
  scrnGadg_->setBlackLikeWhite(s.gSMShowGDGBlackLikeWhite);
  ActionShowGDGNamesAndOffsets(s.gSMShowGDGNames, s);
}

void StratMapGadgets::windowClosing(Settings& s) {
  if (PreviewScreen* p = preview()) {
    // Unlinked first, so the preview's close event does not call back into
    // a window that is going.
    p->setCallingStratMapWindow(nullptr);
    // Both fields are cleared before closePreview, so preview() already answers nullptr for
    // anything that runs during the close, previewClosed included.
    preview_ = nullptr;
    previewWidget_ = nullptr;
    p->closePreview();
  }
  storeGadgetViewSwitches(switches_, s);
  s.gSMShowGDGBlackLikeWhite = scrnGadg_->blackLikeWhite();
}

bool StratMapGadgets::refuseWhileBusy() const {
  // Beeps only when refusing; a caller that gets true returns without doing anything.
  if (busy_) ui().beep();
  return busy_;
}

// For fileName "ScrnGadg.gdg" the title reads "Select an external ScrnGadg.gdg file for import",
// and the same name is suggested. The dialog's answer is passed on unchanged.
std::optional<std::string> askForArchiveFile(const std::string& fileName, const std::string& filter) {
  FileDialogRequest request;
  request.title = "Select an external " + fileName + " file for import";
  request.filter = filter;
  request.suggestedName = fileName;
  return ui().openFile(request);
}

std::optional<SmList> StratMapGadgets::focusedList() const {
  // Without a focusedList hook, no list counts as focused.
  return hooks_.focusedList ? hooks_.focusedList() : std::nullopt;
}

ColumnLookup StratMapGadgets::columns() const {
  // A missing mapGadgetRects hook counts as true.
  return columnLookup(focusedList(), !hooks_.mapGadgetRects || hooks_.mapGadgetRects());
}

// --- The preview link ------------------------------------------------------------

PreviewScreen* StratMapGadgets::preview() const { return previewWidget_ ? preview_ : nullptr; }

void StratMapGadgets::InitMyWindowCCScreen(bool keep) {
  bool created = false;
  if (!preview()) {
    PreviewScreen* made = createPreviewScreen();
    // When the factory gives nothing, or a preview without a widget, nothing is stored and the
    // window stays without a preview.
    if (!made || !made->previewWidget()) return;
    preview_ = made;
    previewWidget_ = made->previewWidget();
    created = true;
  }
  PreviewScreen* p = preview();
  p->setCallingStratMapWindow(this);
  p->PopulateMenuWhichList();
  p->PopulateMenuGadgPreviewBack();
  p->PopulateCheckboxes();
  p->showPreview();
  // A new preview starts at 800 x 600 (or its backdrop's size); an existing
  // one keeps an enlarged area when asked to.
  p->InitCanvas(false, created ? false : keep);
}

void StratMapGadgets::previewClosed() {
  preview_ = nullptr;
  previewWidget_ = nullptr;
}

void StratMapGadgets::AdjustPreviewBackdropToListBoxMaximum(std::optional<SmList> list) {
  PreviewScreen* p = preview();
  // There is nothing to fit without a list or a linked preview.
  if (!list || !p) return;
  const ColumnLookup c = columnLookup(*list, !hooks_.mapGadgetRects || hooks_.mapGadgetRects());
  const ListBoxData& data = doc_.list(*list);
  const BackdropArea now = p->backdropArea();
  const BackdropArea fitted =
      fittedBackdropArea(now, *list, GetMaximumWidth(data, c), GetMaximumHeight(data, c), backdrop_ != nullptr);
  // An unchanged area returns before any scroll-bar or repaint work is done.
  if (fitted == now) return;
  if (fitted.width != now.width) p->SetBackdropWidth(fitted.width);
  if (fitted.height != now.height) p->SetBackdropHeight(fitted.height);
  p->AdjustScrollBarPositions();
  // Only this fitting path erases the whole window; EnlargePreviewBackdrop repaints the canvas
  // alone.
  p->refreshWindow();
  p->RePaintCanvas();
}

void StratMapGadgets::EnlargePreviewBackdrop() {
  PreviewScreen* p = preview();
  if (!p) return;
  const BackdropArea now = p->backdropArea();
  p->SetBackdropWidth(enlargedBackdropExtent(now.width));
  p->SetBackdropHeight(enlargedBackdropExtent(now.height));
  p->AdjustScrollBarPositions();
  p->RePaintCanvas();
}

void StratMapGadgets::repaintPreview() {
  if (PreviewScreen* p = preview()) p->RePaintCanvas();
}

// --- Switches ----------------------------------------------------------------------

namespace {

// With no preview linked, the switch change is only stored.
void refreshSwitches(PreviewScreen* p) {
  if (!p) return;
  p->PopulateCheckboxes();
  p->RePaintCanvas();
}

}  // namespace

void StratMapGadgets::SetScrnGadgPreviewOn(bool on) {
  switches_.gadgetImages = on;
  // Without a loaded archive, only the flag is stored and the preview is not refreshed.
  if (scrnGadg_->loaded()) refreshSwitches(preview());
}

void StratMapGadgets::SetScrnRectPreviewOn(bool on) {
  switches_.rectangles = on;
  refreshSwitches(preview());
}

void StratMapGadgets::SetScrnMapNamesPreviewOn(bool on) {
  switches_.mapNames = on;
  refreshSwitches(preview());
}

void StratMapGadgets::ActionShowGDGNamesAndOffsets(bool show, const Settings& s) {
  switches_.showGdgNames = show;
  // The qualifier selects the namespace-level routine of the same name, which works on the
  // document; without it the call would recurse into this member.
  torvek::ActionShowGDGNamesAndOffsets(doc_, show, s);
}

}  // namespace torvek
