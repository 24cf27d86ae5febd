#pragma once
// What a StratMap window asks of its gadget preview screen. The preview
// window implements it; the StratMap window's gadget side (StratMapGadgets)
// creates the preview through the installed factory, links it and drives it,
// and never needs the preview's class.
//
// The preview reaches back through the StratMapGadgets it is given: its
// owner's document and focused list, the column lookups, the switches, the
// backdrop, the gadget pictures and the commands it forwards.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "gadgets/GadgetColumns.h"

namespace torvek {

class StratMapGadgets;

class PreviewScreen {
 public:
  virtual ~PreviewScreen() = default;

  // The preview's window. The link holds it weakly: once the window is
  // gone, the StratMap window has no preview.
  virtual QWidget* previewWidget() = 0;
  // thisWindowCallingStratMapWindow; nullptr when the owner goes.
  virtual void setCallingStratMapWindow(StratMapGadgets* owner) = 0;

  virtual void PopulateMenuWhichList() = 0;
  // The list selector shows the owner's focused list (its own handler not run).
  virtual void SetPopupMenuWhichList() = 0;
  virtual void PopulateMenuGadgPreviewBack() = 0;
  // The preview's own recent-file submenus follow the recent lists.
  virtual void PopulateMenuRecentCCImages() = 0;
  virtual void PopulateMenuRecentScrnGadg() = 0;
  virtual void PopulateCheckboxes() = 0;
  // Show: visible and in front.
  virtual void showPreview() = 0;
  // Visible := True, without bringing it to the front.
  virtual void makeVisible() = 0;
  virtual void InitCanvas(bool enlarge, bool keep) = 0;
  virtual BackdropArea backdropArea() const = 0;
  virtual void SetBackdropWidth(int32_t width) = 0;
  virtual void SetBackdropHeight(int32_t height) = 0;
  virtual void AdjustScrollBarPositions() = 0;
  // Scrolls so that the point (backdrop pixels) lies in view.
  virtual void CenterCanvas(int32_t x, int32_t y) = 0;
  // The framework's refresh of the whole preview window, background erased.
  virtual void refreshWindow() = 0;
  virtual void RePaintCanvas() = 0;
  virtual void SetWindowTitle(const std::string& source) = 0;
  // Stops a picture file being read for the backdrop: the owner's newer
  // choice of a backdrop replaces it.
  virtual void cancelBackdropRead() = 0;
  virtual void closePreview() = 0;
};

// Makes a new preview window, opened (its open event has run) and not yet
// linked; nullptr when none can be made. The application installs the
// preview window's factory at start-up; until then no preview is made.
using PreviewFactory = std::function<PreviewScreen*()>;
void setPreviewFactory(PreviewFactory factory);
PreviewScreen* createPreviewScreen();

}  // namespace torvek
