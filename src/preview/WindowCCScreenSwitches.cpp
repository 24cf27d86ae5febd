// The three show switches of the top bar (rectangles, gadget images,
// names). Each is a picture check box whose picture is its state: checked
// exactly while it shows imageCheckBoxBlue, the very picture object that
// getter hands out. The switches themselves are the owner's: a click hands
// the owner's Show or Hide command to it, and the owner sets the boxes again
// from its switches (PopulateCheckboxes).

#include "artwork/AppPictures.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "preview/WindowCCScreen.h"

namespace torvek {

namespace {

constexpr const char* kRectBox = "CanvasShowGDGRect";
constexpr const char* kImageBox = "CanvasShowGDGImage";
constexpr const char* kNamesBox = "CanvasShowGDGMapName";

void setBox(const QObject* window, const char* name, bool on) {
  platform::control<platform::Canvas>(window, name)->setBackdrop(on ? imageCheckBoxBlue() : imageCheckBoxEmpty());
}

bool boxChecked(const QObject* window, const char* name) {
  return platform::control<platform::Canvas>(window, name)->backdrop() == imageCheckBoxBlue();
}

}  // namespace

void WindowCCScreen::SetCheckBoxShowRectangle(bool on) { setBox(this, kRectBox, on); }
void WindowCCScreen::SetCheckBoxShowImage(bool on) { setBox(this, kImageBox, on); }
void WindowCCScreen::SetCheckBoxShowMapName(bool on) { setBox(this, kNamesBox, on); }
bool WindowCCScreen::GetCheckBoxShowRectangle() const { return boxChecked(this, kRectBox); }
bool WindowCCScreen::GetCheckBoxShowImage() const { return boxChecked(this, kImageBox); }
bool WindowCCScreen::GetCheckBoxShowMapName() const { return boxChecked(this, kNamesBox); }

void WindowCCScreen::CheckBoxShowRectangleAction() {
  flipCheckBox(kRectBox, "ViewPreviewRectShow", "ViewPreviewRectHide");
}

void WindowCCScreen::CheckBoxShowImageAction() {
  flipCheckBox(kImageBox, "ViewPreviewGDGShow", "ViewPreviewGDGHide");
}

void WindowCCScreen::CheckBoxShowMapNameAction() {
  flipCheckBox(kNamesBox, "ViewPreviewNamesShow", "ViewPreviewNamesHide");
}

void WindowCCScreen::flipCheckBox(const char* box, const char* showKey, const char* hideKey) {
  if (WeArePopulatingCheckboxes_) return;
  const bool on = !boxChecked(this, box);
  setBox(this, box, on);
  // The owner's command follows the box's new state, not the owner's flag.
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) owner->UnifiedCMMAction(on ? showKey : hideKey);
}

void WindowCCScreen::PopulateCheckboxes() {
  WeArePopulatingCheckboxes_ = true;
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) {
    const PreviewSwitches s = owner->previewSwitches();
    SetCheckBoxShowRectangle(s.rectangles);
    SetCheckBoxShowImage(s.images);
    SetCheckBoxShowMapName(s.names);
  }
  WeArePopulatingCheckboxes_ = false;
}

}  // namespace torvek
