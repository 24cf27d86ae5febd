// The two choosers of the top bar: which of the owner's lists the preview
// shows, and which image of the owner's CCImages.pix is the backdrop (also
// offered in the View menu's "Gadg-Preview screen background image").
//
// Both are filled from the preview's own owner. The View submenu belongs to
// the one menu bar all previews share, so each preview brings it in line
// with its own owner before a menu of it opens. Filling runs no turn of the
// event loop: the choosers' rows are never clickable half-built.

#include <QComboBox>

#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewChoosers.h"

namespace torvek {

namespace {

constexpr const char* kBackgroundArray = "MenuGadgPreviewBack";

// A guard flag, set while code fills or selects a chooser so that its change
// handler does not take the change for the user's choice.
class Guard {
 public:
  explicit Guard(bool& flag) : flag_(flag) { flag_ = true; }
  ~Guard() { flag_ = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void WindowCCScreen::PopulateMenuWhichList() {
  Guard guard(WeAreSettingPopupMenuWhichList_);
  QComboBox* which = popup("PopupMenuWhichList");
  which->clear();
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  std::array<std::string, 7> captions;
  for (int32_t page = 0; page < 7; ++page) captions[static_cast<size_t>(page)] = owner->tabCaption(page);
  for (const std::string& text : whichListRowTexts(captions)) which->addItem(QString::fromStdString(text));
  SetPopupMenuWhichList();
}

void WindowCCScreen::SetPopupMenuWhichList() {
  const bool outer = WeAreSettingPopupMenuWhichList_;
  WeAreSettingPopupMenuWhichList_ = true;
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) {
    if (const auto row = whichListRowOf(owner->focusedList(), owner->mapListShowsGadgetRects()))
      popup("PopupMenuWhichList")->setCurrentIndex(*row);
  }
  WeAreSettingPopupMenuWhichList_ = outer;
}

void WindowCCScreen::popupWhichListChanged() {
  if (WeAreSettingPopupMenuWhichList_) return;
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  owner->ownerWindow().showWindow();
  const int row = popup("PopupMenuWhichList")->currentIndex();
  if (row >= 0 && row < kWhichListRowCount) {
    const WhichListRow& choice = whichListRows()[static_cast<size_t>(row)];
    owner->showList(choice.list, choice.gadgetRects);
  }
  showWindow();
}

void WindowCCScreen::PopulateMenuGadgPreviewBack() {
  Guard guard(WeArePopulatingCCImagesMenu_);
  QComboBox* back = popup("PopupMenuBackground");
  back->clear();
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) {
    back->addItem(QString::fromUtf8(kNoBackdropChoice));
    back->setCurrentIndex(0);
    return;
  }
  const BackgroundMenu& menu = owner->backgroundMenu();
  for (const std::string& text : backgroundRowTexts(menu)) back->addItem(QString::fromStdString(text));
  back->setCurrentIndex(backgroundRowOf(menu));
  updateBackgroundMenu();
}

void WindowCCScreen::updateBackgroundMenu() {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  const std::vector<BackgroundMenuItem>& items = owner->backgroundMenu().items();
  MenuBarModel& bar = *menuBarModel();
  std::vector<MenuItem*> elements = bar.arrayElements(kBackgroundArray);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= elements.size()) {
      MenuItem* created = createArrayElement(bar, kBackgroundArray, items[i].text);
      if (!created) return;
      elements.push_back(created);
    }
    elements[i]->setText(items[i].text);
    elements[i]->setChecked(items[i].checked);
    elements[i]->setVisible(items[i].visible);
  }
  // Left from a longer archive of another preview's owner.
  for (size_t i = items.size(); i < elements.size(); ++i) {
    elements[i]->setVisible(false);
    elements[i]->setChecked(false);
  }
}

void WindowCCScreen::popupBackgroundChanged() {
  if (WeArePopulatingCCImagesMenu_) return;
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  owner->chooseBackground(popup("PopupMenuBackground")->currentIndex());
  updateBackgroundMenu();
}

bool WindowCCScreen::menuGadgPreviewBackChosen(int32_t index) {
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) {
    owner->chooseBackground(index);
    PopulateMenuGadgPreviewBack();
  }
  return true;
}

}  // namespace torvek
