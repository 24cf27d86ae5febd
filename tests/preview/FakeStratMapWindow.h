#pragma once
// A small stand-in for the StratMap window that owns a gadget preview: a
// document, a focused list, the column lookups of the nine lists, the show
// switches, a backdrop and a table of gadget images, and a dispatcher that
// records the keys it is given and carries out the few the tests follow
// (the show switches, refresh and enlarge).

#include <QPointer>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "previewlogic/ui/PreviewOwner.h"
#include "preview/WindowCCScreen.h"
#include "stratmap/StratMapDocument.h"

namespace torvek::test {

class FakeStratMapWindow : public platform::Window, public PreviewOwner {
 public:
  StratMapDocument doc;
  std::optional<SmList> focus = SmList::SM;
  bool gadgetRects = true;
  int32_t page = 0;
  PreviewSwitches switches;
  std::string gadgetFile;
  int32_t gadgetEntries = 0;
  platform::PicturePtr backdrop;
  std::map<int32_t, GadgetImageLookup> images;  // by row of the focused list
  int gadgetImageCalls = 0;
  BackgroundMenu background;
  std::vector<std::string> keys;        // every key given to the dispatcher
  std::vector<std::string> calls;       // the other calls, e.g. "showList SENAME rects"
  // Whether a command may run now (False: a text being typed in it is
  // refused), and how often it was asked.
  bool readyForCommands = true;
  int askedBeforeCommand = 0;
  QPointer<WindowCCScreen> preview;

  FakeStratMapWindow() {
    setWindowSize(300, 200);
    open();
  }

  // The owner's InitMyWindowCCScreen: the preview made on first use, linked,
  // its choosers and boxes filled, shown, its canvas set up (an existing
  // one keeps a changed area when keep is set).
  WindowCCScreen& showPreview(bool keep = true) {
    const bool existed = preview && !preview->isClosed();
    if (!existed) {
      preview = new WindowCCScreen();
      preview->open();
    }
    preview->linkOwner(this);
    preview->PopulateMenuWhichList();
    preview->PopulateMenuGadgPreviewBack();
    preview->PopulateCheckboxes();
    preview->showWindow();
    preview->InitCanvas(false, keep && existed);
    return *preview;
  }

  platform::Window& ownerWindow() override { return *this; }
  StratMapDocument& stratMapDocument() override { return doc; }
  std::optional<SmList> focusedList() const override { return focus; }
  bool mapListShowsGadgetRects() const override { return gadgetRects; }
  bool focusedListIsInForeground() const override { return focus.has_value(); }

  ColumnLookup columnLookups() const override {
    if (!focus) return {};
    ColumnLookup c;
    switch (*focus) {
      case SmList::SM:
      case SmList::SA:
        c = {.x = 4, .y = 5, .w = 6, .h = 7, .gdgX = 4, .gdgY = 5, .gdgName = 9, .gdgOffset = 10, .index = 0,
             .name = 1, .endIndex = -1, .endName = -1, .style = XYListStyle::Rectangles};
        if (*focus == SmList::SA) {
          c.endIndex = 2;
          c.endName = 3;
        } else if (!gadgetRects) {
          c.x = 2;
          c.y = 3;
          c.style = XYListStyle::Points;
        }
        return c;
      case SmList::Gadgets:
        return {.x = 1, .y = 2, .w = 3, .h = 4, .gdgX = 1, .gdgY = 2, .index = -1, .name = 0,
                .style = XYListStyle::Rectangles};
      case SmList::RedCircle:
        return {.x = 2, .y = 3, .gdgX = 2, .gdgY = 3, .index = 0, .name = 1, .style = XYListStyle::Points};
      default:
        return {.x = 2, .y = 3, .w = 4, .h = 5, .gdgX = 2, .gdgY = 3, .gdgName = 6, .gdgOffset = 7, .index = 0,
                .name = 1, .style = XYListStyle::Rectangles};
    }
  }

  std::string tabCaption(int32_t p) const override {
    static const char* captions[] = {"Maps on StratMap",   "Arrows on StratMap", "GDGs within map area",
                                     "Scenario Editor #1", "Naval Maps",         "Debrief Screen",
                                     "Map Overview"};
    return p >= 0 && p < 7 ? captions[p] : "";
  }

  void showList(SmList list, std::optional<bool> rects) override {
    calls.push_back(std::string("showList ") + listControlName(list) +
                    (rects ? (*rects ? " rects" : " centres") : ""));
    focus = list;
    if (rects) gadgetRects = *rects;
    if (preview) {
      preview->SetPopupMenuWhichList();
      preview->RePaintCanvas();
    }
  }

  bool UnifiedCMMAction(const std::string& key) override {
    keys.push_back(key);
    const auto set = [this](bool& flag, bool on) {
      flag = on;
      if (preview) {
        preview->PopulateCheckboxes();
        preview->RePaintCanvas();
      }
    };
    if (key == "ViewPreviewRectShow") set(switches.rectangles, true);
    if (key == "ViewPreviewRectHide") set(switches.rectangles, false);
    if (key == "ViewPreviewNamesShow") set(switches.names, true);
    if (key == "ViewPreviewNamesHide") set(switches.names, false);
    if (key == "ViewPreviewGDGShow") set(switches.images, true);
    if (key == "ViewPreviewGDGHide") set(switches.images, false);
    if (key == "ViewRefreshGadgPreviewscreen") showPreview(true);
    if (key == "ENLARGE-PREVIEW") {
      WindowCCScreen& p = showPreview(true);
      p.SetBackdropWidth(p.thisBackdropWidth() + 1000);
      p.SetBackdropHeight(p.thisBackdropHeight() + 1000);
      p.AdjustScrollBarPositions();
      p.RePaintCanvas();
    }
    return true;
  }

  PreviewSwitches previewSwitches() const override { return switches; }
  std::string scrnGadgFileName() const override { return gadgetFile; }
  int32_t scrnGadgNumberOfEntries() const override { return gadgetEntries; }

  GadgetImageLookup gadgetImage(SmList, int32_t row) override {
    ++gadgetImageCalls;
    auto it = images.find(row);
    if (it == images.end()) return {};
    GadgetImageLookup found = it->second;
    it->second.message.clear();  // as a cache: told once
    return found;
  }

  platform::PicturePtr canvasBackdrop() const override { return backdrop; }
  void setCanvasBackdrop(platform::PicturePtr picture) override { backdrop = std::move(picture); }

  const BackgroundMenu& backgroundMenu() const override { return background; }
  void chooseBackground(int32_t item) override {
    calls.push_back("chooseBackground " + std::to_string(item));
    background.check(item);
  }
  void LoadCCImages(const std::string& path) override { calls.push_back("LoadCCImages " + path); }
  void LoadScrnGadg(const std::string& path) override { calls.push_back("LoadScrnGadg " + path); }
  void ClearRecentCCImagesMenu() override { calls.push_back("ClearRecentCCImagesMenu"); }
  void ClearRecentScrnGadgMenu() override { calls.push_back("ClearRecentScrnGadgMenu"); }
  void previewClosed(PreviewScreen& closing) override {
    calls.push_back("previewClosed");
    if (preview && static_cast<PreviewScreen*>(preview.data()) == &closing) preview = nullptr;
  }

 protected:
  void eventClose() override {
    if (preview) preview->closeWindow();
  }
  bool eventBeforeCommand() override {
    ++askedBeforeCommand;
    return readyForCommands;
  }
};

}  // namespace torvek::test
