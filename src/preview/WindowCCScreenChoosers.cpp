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
  const BackgroundChoices choices = owner ? owner->backgroundChoices() : BackgroundChoices{};
  for (const std::string& text : backgroundRowTexts(choices.names)) back->addItem(QString::fromStdString(text));
  back->setCurrentIndex(backgroundRowOf(choices.chosen, choices.names.size()));
  updateBackgroundMenu();
}

void WindowCCScreen::updateBackgroundMenu() {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  const BackgroundChoices choices = owner->backgroundChoices();
  const std::vector<std::string> texts = backgroundRowTexts(choices.names);
  const size_t checkedRow = static_cast<size_t>(backgroundRowOf(choices.chosen, choices.names.size()));
  MenuBarModel& bar = *menuBarModel();
  std::vector<MenuItem*> elements = bar.arrayElements(kBackgroundArray);
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i >= elements.size()) {
      auto element = std::make_unique<MenuItem>(kBackgroundArray, texts[i]);
      element->setAutoEnable(true);
      element->setIndex(0);  // the bar gives it the next free index
      MenuItem* installed = bar.installArrayElement(std::move(element));
      if (!installed) return;
      elements.push_back(installed);
    }
    elements[i]->setText(texts[i]);
    elements[i]->setChecked(i == checkedRow);
    elements[i]->setVisible(true);
  }
  for (size_t i = texts.size(); i < elements.size(); ++i) {
    elements[i]->setVisible(false);
    elements[i]->setChecked(false);
  }
}

void WindowCCScreen::popupBackgroundChanged() {
  if (WeArePopulatingCCImagesMenu_) return;
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  owner->chooseBackground(popup("PopupMenuBackground")->currentIndex() - 1);
  updateBackgroundMenu();
}

bool WindowCCScreen::menuGadgPreviewBackChosen(int32_t index) {
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) {
    owner->chooseBackground(index - 1);
    PopulateMenuGadgPreviewBack();
  }
  return true;
}

}  // namespace torvek
