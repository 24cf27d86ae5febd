/*
 * Stands in for the preview window by appending each call's name, with its arguments, to calls and
 * by holding the title and backdrop area in plain fields the tests read. InitCanvas chooses the
 * area in a fixed order: the owner's backdrop size first, then the enlarged area if asked, then
 * the default unless keep is set. ScopedFakePreviews installs a factory that keeps every made
 * preview, so pointers stay valid for the test.
 */
#pragma once
// A preview screen that records what its StratMap window asks of it, for
// the tests of the gadget side without the preview window.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "gadgets/ui/PreviewScreen.h"
#include "gadgets/ui/StratMapGadgets.h"

namespace torvek::test {

class FakePreviewScreen : public PreviewScreen {
 public:
  FakePreviewScreen() : widget_(std::make_unique<QWidget>()) {}

  QWidget* previewWidget() override { return widget_.get(); }
  void setCallingStratMapWindow(StratMapGadgets* owner) override { this->owner = owner; }
  void PopulateMenuWhichList() override { calls.push_back("PopulateMenuWhichList"); }
  void PopulateMenuGadgPreviewBack() override { calls.push_back("PopulateMenuGadgPreviewBack"); }
  void SetPopupMenuWhichList() override { calls.push_back("SetPopupMenuWhichList"); }
  void PopulateMenuRecentCCImages() override { calls.push_back("PopulateMenuRecentCCImages"); }
  void PopulateMenuRecentScrnGadg() override { calls.push_back("PopulateMenuRecentScrnGadg"); }
  void CenterCanvas(int32_t x, int32_t y) override {
    calls.push_back("CenterCanvas " + std::to_string(x) + "," + std::to_string(y));
  }
  void PopulateCheckboxes() override { calls.push_back("PopulateCheckboxes"); }
  void showPreview() override { calls.push_back("Show"); }
  void makeVisible() override { calls.push_back("Visible"); }
  void InitCanvas(bool enlarge, bool keep) override {
    calls.push_back(std::string("InitCanvas ") + (enlarge ? "1" : "0") + (keep ? "1" : "0"));
    // With keep set, no enlarge and no backdrop, the area is left as it was; for example, an
    // enlarged area stays enlarged.
    if (owner && owner->backdrop()) {
      area = {owner->backdrop()->width(), owner->backdrop()->height()};
    } else if (enlarge) {
      area = kEnlargedBackdropArea;
    } else if (!keep) {
      area = kDefaultBackdropArea;
    }
  }
  BackdropArea backdropArea() const override { return area; }
  void SetBackdropWidth(int32_t w) override { area.width = w; }
  void SetBackdropHeight(int32_t h) override { area.height = h; }
  void AdjustScrollBarPositions() override { calls.push_back("AdjustScrollBarPositions"); }
  void refreshWindow() override { calls.push_back("refresh"); }
  void RePaintCanvas() override { calls.push_back("RePaintCanvas"); }
  void SetWindowTitle(const std::string& source) override { title = source; }
  void cancelBackdropRead() override { calls.push_back("cancelBackdropRead"); }
  void closePreview() override {
    calls.push_back("close");
    // The owner is told before the widget goes, and previewWidget() returns nullptr afterwards.
    if (owner) owner->previewClosed();
    widget_.reset();
  }

  StratMapGadgets* owner = nullptr;
  std::vector<std::string> calls;
  BackdropArea area;
  std::string title = "<untitled>";

 private:
  std::unique_ptr<QWidget> widget_;
};

// Installs a factory whose previews the test can reach; removes it again.
class ScopedFakePreviews {
 public:
  ScopedFakePreviews() {
    // The fakes are owned by made, so each returned pointer lives as long as this object.
    setPreviewFactory([this]() -> PreviewScreen* {
      made.push_back(std::make_unique<FakePreviewScreen>());
      return made.back().get();
    });
  }
  // Clears the factory so later code cannot call into this scope once it has been destroyed.
  ~ScopedFakePreviews() { setPreviewFactory(nullptr); }
  FakePreviewScreen* last() const { return made.empty() ? nullptr : made.back().get(); }

  std::vector<std::unique_ptr<FakePreviewScreen>> made;
};

}  // namespace torvek::test
