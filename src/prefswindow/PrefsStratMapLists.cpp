// The StratMap switches ("StratMap Lists") and the two grid-line popups: the
// StratMap lists' on "StratMap Lists", the BTD window's VL list's on "BTD
// Input". The switches are read by the StratMap windows themselves, at their
// next use or when a window opens, so a switch pushes nothing; a grid-line
// style is taken by the open windows at once.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <array>

#include "core/Settings.h"
#include "platform/Controls.h"
#include "prefs/PrefsPopupRows.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

namespace torvek {
namespace {

using S = Settings;

// There is no tab field because every switch goes on "StratMap Lists". There is no pushes flag
// because the handler only writes the setting.
struct StratMapSwitch {
  prefs::Place place;
  const char* caption;
  bool S::* setting;
};

// Seven boxes stand 23 px apart, from y = 50 to 188. Their names must differ, because loading
// finds each box by name alone.
const std::array<StratMapSwitch, 7>& stratMapSwitches() {
  static const std::array<StratMapSwitch, 7> boxes{{
      {{"CheckBoxSMFontResizing", -1, QRect(28, 50, 447, 20), 12, "setting all fonts at the same time."},
       "font resizing will have effect to all StratMap.txt-editing listboxes", &S::gSMCombineFontResizing},
      {{"CheckBoxSMShowGDGNamesAndOffsets", -1, QRect(28, 73, 447, 20), 12,
        "this will be of help for internal debugging"},
       "show GDG-names and -offsets in all the lists by default", &S::gSMShowGDGNames},
      {{"CheckBoxSMShowRectOnPreviewScreen", -1, QRect(28, 96, 447, 20), 12,
        "the gadgets' outlines will be usually shown as red rectangles."},
       "show GDG-rectangles on the Gadg-Preview screen by default", &S::gSMShowScrnRectOnPreviewScreen},
      {{"CheckBoxSMShowGDGOnPreviewScreen", -1, QRect(28, 119, 447, 20), 12,
        "the gadget images will be visible once you have loaded the file \"ScrnGadg.gdg\". You must reload this "
        "file, when you delete/add entries."},
       "show GDG-images on the Gadg-Preview screen by default", &S::gSMShowScrnGadgOnPreviewScreen},
      {{"CheckBoxSMShowGDGTransparencyPreviewScreen", -1, QRect(28, 142, 447, 20), 12,
        "usually, the gadget images for the maps are black with a yellow outlining. Setting this checkbox, will "
        "make this black \"transparent\". Will take effect after next reloading of the file \"ScrnGadg.gdg\"."},
       "use 'black' and 'white' as transparency for GDG-images by default", &S::gSMShowGDGBlackLikeWhite},
      {{"CheckBoxSMShowGDGJumpToRect", -1, QRect(28, 165, 447, 20), 12,
        "this will let you jump to the selected entry on the preview screen."},
       "center rectangle on preview screen when selecting list item", &S::gSMViewJumpToRect},
      {{"CheckBoxSMShowGDGJumpToRect1", -1, QRect(28, 188, 447, 20), 12,
        "clear GDG-image offsets after deleting/inserting/duplicating lines, requiring reload of "
        "\"ScrnGadg.gdg\". This checkbox should be set, otherwise after deleting/adding an entry, the association "
        "between entry and gadget image will be wrong."},
       "clear GDG-image offsets after deleting/inserting/duplicating entries", &S::gSMClearGDGOffsetsWhenRenumbering},
  }};
  return boxes;
}

// label and popup sit side by side on tab's page. setting holds a grid style value, which
// gridStyleOfRow and gridStyleRow translate to and from popup rows.
struct GridPopup {
  int tab;
  prefs::Place label;
  const char* caption;
  prefs::Place popup;
  int32_t S::* setting;
};

const std::array<GridPopup, 2>& gridPopups() {
  using W = WindowPreferences;
  static const std::array<GridPopup, 2> popups{{
      {W::kTabStratMapLists, {"StaticTextSMGridLines", -1, QRect(28, 212, 190, 20)}, "vertical grid lines of lists:",
       {"PopupMenuSMVerticalGridLines", -1, QRect(225, 212, 136, 20)}, &S::gSMListBoxSMGridLinesVertical},
      {W::kTabBTDInput, {"StaticTextBTDGridLines", -1, QRect(28, 210, 190, 20)}, "vertical grid lines of VL-list:",
       {"PopupMenuBTDVerticalGridLines", -1, QRect(225, 210, 136, 20)}, &S::gBTDWindowVLGridLinesVertical},
  }};
  return popups;
}

}  // namespace

// The switches all go on the StratMap Lists page. The two grid popups go one to StratMap Lists and
// one to BTD Input, according to each entry's tab.
void WindowPreferences::createStratMapListControls() {
  for (const StratMapSwitch& b : stratMapSwitches()) {
    QCheckBox* box = prefs::addCheckBox(page(kTabStratMapLists), b.place, QString::fromUtf8(b.caption));
    // Only the setting is written; no window is asked to reapply, since the StratMap windows read
    // these switches themselves.
    connect(box, &QCheckBox::clicked, this, [&b](bool checked) { appSettings().*b.setting = checked; });
  }
  for (const GridPopup& g : gridPopups()) {
    prefs::addLabel(page(g.tab), g.label, QString::fromUtf8(g.caption));
    // The popup starts at row 0; loadStratMapListControls then selects the row of the stored
    // style.
    QComboBox* popup = prefs::addPopupMenu(page(g.tab), g.popup, kGridStyleRowTexts, 0);
    // activated: the user's pick only, never a row that code selects.
    connect(popup, &QComboBox::activated, this, [&g](int row) {
      // A negative row selects nothing and is ignored.
      if (row < 0) return;
      Settings& s = appSettings();
      // gridStyleOfRow here and gridStyleRow in loading must map back and forth consistently, or
      // the popup would show a different style than the one stored.
      const int32_t style = gridStyleOfRow(row);
      // Picking the row that is already stored returns before the push, so no window reapplies its
      // settings for nothing.
      if (s.*g.setting == style) return;
      s.*g.setting = style;
      platform::Window::applySettingsToAll();
    });
  }
}

// setCurrentIndex emits no activated signal, so loading the popups runs none of the handlers
// above.
void WindowPreferences::loadStratMapListControls() {
  const Settings& s = appSettings();
  for (const StratMapSwitch& b : stratMapSwitches())
    platform::control<QCheckBox>(content(), b.place.name)->setChecked(s.*b.setting);
  for (const GridPopup& g : gridPopups())
    platform::control<QComboBox>(content(), g.popup.name)->setCurrentIndex(gridStyleRow(s.*g.setting));
}

}  // namespace torvek
