#pragma once
// What the gadget preview needs of the StratMap window that owns it. The
// preview holds no document data: it draws and moves the rows of its owner's
// focused list, over its owner's backdrop, with its owner's switches, and
// hands most commands back to its owner. It reaches the owner only through
// this interface, never through the owner's controls.
//
// The rows themselves are the owner's StratMapDocument's: the preview reads
// and writes the focused list's cells and selection there and follows them
// through the document's listeners.

#include <cstdint>
#include <optional>
#include <string>

#include "gadgets/BackgroundMenu.h"
#include "platform/Picture.h"
#include "gadgets/GadgetColumns.h"
#include "gadgets/ui/GadgetPictures.h"
#include "previewlogic/PreviewScene.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;
class PreviewScreen;

namespace platform {
class Window;
}

class PreviewOwner {
 public:
  virtual ~PreviewOwner() = default;

  // The StratMap window itself (shown, brought to the front).
  virtual platform::Window& ownerWindow() = 0;
  virtual StratMapDocument& stratMapDocument() = 0;

  // --- The focused list and how the owner shows it --------------------------------
  virtual std::optional<SmList> focusedList() const = 0;
  // The map list's mode: "Preview Gadget-Rects" (true) or "Preview Center-X/Y".
  virtual bool mapListShowsGadgetRects() const = 0;
  // The owner's column lookups for the focused list (all -1 without one).
  virtual ColumnLookup columnLookups() const = 0;
  // The focused list stands on the page the owner shows.
  virtual bool focusedListIsInForeground() const = 0;
  // The caption of the owner's tab page (0 to 6).
  virtual std::string tabCaption(int32_t page) const = 0;
  // Shows the list in the owner: its page, the keyboard focus and, for the
  // map list, the mode. The owner then tells the preview as it does for
  // every change of its focus.
  virtual void showList(SmList list, std::optional<bool> gadgetRects) = 0;

  // --- Commands -------------------------------------------------------------------------
  // The owner's command dispatcher: key is an item name of the StratMap
  // window's menu bar or "SELECT-ALL", "DESELECT-ALL", "ENLARGE-PREVIEW".
  virtual bool UnifiedCMMAction(const std::string& key) = 0;

  // --- Switches, gadgets and backdrop -----------------------------------------------------
  virtual PreviewSwitches previewSwitches() const = 0;
  virtual std::string scrnGadgFileName() const = 0;
  virtual int32_t scrnGadgNumberOfEntries() const = 0;
  // A ScrnGadg file is loaded and holds at least one gadget.
  bool scrnGadgLoaded() const { return !scrnGadgFileName().empty() && scrnGadgNumberOfEntries() > 0; }
  // The gadget image of a row of the list (its cache, filled on first use).
  virtual GadgetImageLookup gadgetImage(SmList list, int32_t row) = 0;
  virtual platform::PicturePtr canvasBackdrop() const = 0;
  virtual void setCanvasBackdrop(platform::PicturePtr picture) = 0;

  // --- Backdrop images and archives ----------------------------------------------------------
  // The owner's background choices: item 0 no backdrop, item i image i - 1
  // of its CCImages.pix; the checked item is the backdrop shown.
  virtual const BackgroundMenu& backgroundMenu() const = 0;
  // Makes item (as above) the backdrop and the checked item.
  virtual void chooseBackground(int32_t item) = 0;
  virtual void LoadCCImages(const std::string& path) = 0;
  virtual void LoadScrnGadg(const std::string& path) = 0;
  virtual void ClearRecentCCImagesMenu() = 0;
  virtual void ClearRecentScrnGadgMenu() = 0;

  // The preview is closing: the owner forgets it.
  virtual void previewClosed(PreviewScreen& preview) = 0;
};

}  // namespace torvek
