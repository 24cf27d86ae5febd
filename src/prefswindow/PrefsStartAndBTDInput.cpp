// The start-up choice ("General"), the BTD switches, the briefing length
// limit and the map value weights ("BTD Input"), and the rectangle that the
// preview draws for a single coordinate ("StratMap Lists").

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "core/Settings.h"
#include "platform/Controls.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

namespace torvek {
namespace {

using S = Settings;

// A check box that shows one switch; pushes: open windows take the switch
// at once (the BTD window copies its switches, previews redraw).
struct SwitchBox {
  int tab;
  // place carries the control's name, index, rectangle, font size and help text for
  // prefs::addCheckBox; loading finds the box again by place.name alone, so each name in this
  // table must be unique in the window.
  prefs::Place place;
  const char* caption;
  // A pointer to a member of Settings: the click handler writes appSettings().*setting and loading
  // reads s.*setting, so one table entry serves both directions.
  bool S::* setting;
  bool pushes;
};

// The table is a function-local static built on the first call; the click handlers below capture
// its entries by reference (&b), which would dangle if the table were a temporary.
const std::array<SwitchBox, 6>& switchBoxes() {
  using W = WindowPreferences;
  static const std::array<SwitchBox, 6> boxes{{
      {W::kTabBTDInput,
       {"CheckBoxNoEmptyLinesImport", -1, QRect(28, 60, 447, 20), 12,
        "in case you are loading external BTD-files from older CC-versions."},
       "don't load/import empty VL lines / empty VL entries", &S::gBTDCheckNotImportEmptyLines, true},
      {W::kTabBTDInput,
       {"CheckBoxExitsToBorder", -1, QRect(28, 90, 447, 20), 12,
        "Exit-/Entry-VLs should be loacted not too far away from the map's border."},
       "check Exit-/Entry-VLs' location relative to map's border", &S::gBTDCheckExitBorder, true},
      {W::kTabBTDInput,
       {"CheckBoxExitsValuePoints", -1, QRect(28, 120, 447, 20), 12,
        "Exit-/Entry-VLs must have always the value set to \"50\"."},
       "check Exit-/Entry-VLs' value points to be set to '50'", &S::gBTDCheckValuePoints, true},
      {W::kTabBTDInput,
       {"CheckBoxAddQuotationMarks", -1, QRect(28, 150, 447, 20), 12, "some CC-versions might require this."},
       "add quotation marks to briefing texts on saving", &S::gBTDCheckQuotationMarks, true},
      {W::kTabBTDInput,
       {"CheckBoxBriefingLength", -1, QRect(28, 180, 252, 20), 12, "a usefull value will be \"4096\"."},
       "check briefing texts' length limit:", &S::gBTDCheckBriefingLength, true},
      {W::kTabStratMapLists, {"CheckBoxOverviewNumberingOn", -1, QRect(60, 325, 177, 20)}, "Rect-Numbering on",
       &S::gSMCoordNumbering, true},
  }};
  return boxes;
}

// A number field and its setting.
struct NumberField {
  int tab;
  prefs::Place place;
  // kind picks the rule editNumberField applies to the typed text: briefing limit, map value
  // weight or rectangle size.
  PrefsNumberField kind;
  int32_t S::* setting;
  bool pushes;  // the BTD window's map value, the previews' rectangles
};

// The three map value weights share the name "EditFieldBTBMapValueCalc" and differ only by index
// 0, 1 and 2. They stand 30 px apart at y = 240, 270 and 300.
const std::array<NumberField, 6>& numberFields() {
  using W = WindowPreferences;
  using K = PrefsNumberField;
  // The edit fields of "BTD Input" keep the desktop's text size.
  static const std::array<NumberField, 6> fields{{
      {W::kTabBTDInput, {"EditFieldBriefingLength", -1, QRect(284, 179, 55, 22), 0}, K::BriefingLimit,
       &S::gBTDCheckBriefingStringLimit, false},
      {W::kTabBTDInput, {"EditFieldBTBMapValueCalc", 0, QRect(284, 240, 55, 22), 0}, K::MapValueWeight,
       &S::gBTDWindowMapValue050, true},
      {W::kTabBTDInput, {"EditFieldBTBMapValueCalc", 1, QRect(284, 270, 55, 22), 0}, K::MapValueWeight,
       &S::gBTDWindowMapValue100, true},
      {W::kTabBTDInput, {"EditFieldBTBMapValueCalc", 2, QRect(284, 300, 55, 22), 0}, K::MapValueWeight,
       &S::gBTDWindowMapValue200, true},
      {W::kTabStratMapLists, {"EditFieldOverviewWidth", -1, QRect(160, 263, 80, 22)}, K::CoordRectSize,
       &S::gSMCoordWidth, true},
      {W::kTabStratMapLists, {"EditFieldOverviewHeight", -1, QRect(160, 294, 80, 22)}, K::CoordRectSize,
       &S::gSMCoordHeight, true},
  }};
  return fields;
}

// Looked up by name and index because three fields share one name; the check boxes have distinct
// names, so their lookup passes the name alone.
QLineEdit* numberFieldControl(const QWidget* root, const NumberField& f) {
  return platform::control<QLineEdit>(root, f.place.name, f.place.index);
}

}  // namespace

// Only builds controls and connects handlers; the values come later from
// loadStartAndBTDInputControls when the window opens.
void WindowPreferences::createStartAndBTDInputControls() {
  QWidget* general = page(kTabGeneral);
  prefs::addGroupBox(general,
                     {"GroupBoxGeneralStartAs", -1, QRect(25, 52, 450, 52), 12,
                      "the program can be launched with either the TORVEK or a StratMap-Editor. But at runtime you "
                      "can have both windows visible."},
                     QStringLiteral("start program as..."));
  // The two buttons share their page and nothing else there is a radio
  // button: choosing one clears the other.
  auto* startAsBTD = prefs::addRadioButton(general, {"RadioButtonStartAsBTD", -1, QRect(45, 76, 200, 20), 11},
                                           QStringLiteral("start as TORVEK"));
  auto* startAsSM = prefs::addRadioButton(general, {"RadioButtonStartAsSM", -1, QRect(255, 76, 200, 20), 11},
                                          QStringLiteral("start as StratMap.txt-Editor"));
  // clicked: the user's choice only, never the loading.
  connect(startAsBTD, &QRadioButton::clicked, this, [startAsBTD] {
    // The BTD button stores the inverse, so gMainStartWithStratMap is true only when the StratMap
    // button is the checked one; clicking an already checked button writes the same value again.
    appSettings().gMainStartWithStratMap = !startAsBTD->isChecked();
  });
  connect(startAsSM, &QRadioButton::clicked, this, [startAsSM] {
    appSettings().gMainStartWithStratMap = startAsSM->isChecked();
  });

  QWidget* btdInput = page(kTabBTDInput);
  prefs::addLabel(btdInput, {"StaticTextChars", -1, QRect(343, 180, 64, 20)}, QStringLiteral("characters"));
  // Each label sits 2 px below its edit field: y = 242 + 30 * i gives 242, 272 and 302 against
  // fields at 240, 270 and 300. The labels share one name and are told apart by index i.
  static const char* const kWeightLabels[] = {"map value calculation for VL=50:", "map value calculation for VL=100:",
                                              "map value calculation for VL=200:"};
  for (int i = 0; i < 3; ++i)
    prefs::addLabel(btdInput, {"StaticTextBTDMapValueCalc", i, QRect(28, 242 + 30 * i, 232, 20)},
                    QString::fromUtf8(kWeightLabels[i]));

  QWidget* smLists = page(kTabStratMapLists);
  prefs::addGroupBox(smLists,
                     {"GroupBoxXYCoordProperties", -1, QRect(25, 241, 450, 109), 12,
                      "to display a single coordinate, a rectangle of the size entered here will be displayed "
                      "rather than a simple small pixel."},
                     QStringLiteral("displaying x/y-coordinates (map-centers, red circles on overview)"));
  prefs::addLabel(smLists, {"StaticTextOverviewWidth", -1, QRect(60, 264, 100, 20)}, QStringLiteral("Rect-Width:"));
  prefs::addLabel(smLists, {"StaticTextOverviewHeight", -1, QRect(60, 294, 100, 20)},
                  QStringLiteral("Rect-Height:"));

  // Each handler writes its switch. When pushes is set, it also asks every open window to apply
  // the settings again.
  for (const SwitchBox& b : switchBoxes()) {
    QCheckBox* box = prefs::addCheckBox(page(b.tab), b.place, QString::fromUtf8(b.caption));
    // b refers into the static table, so the handler still reads the right entry after this loop
    // has ended.
    connect(box, &QCheckBox::clicked, this, [&b](bool checked) {
      appSettings().*b.setting = checked;
      if (b.pushes) platform::Window::applySettingsToAll();
    });
  }
  for (const NumberField& f : numberFields()) {
    // All six fields go through numberFieldEdited, which needs the field itself, its rule, its
    // setting and its pushes flag.
    QLineEdit* field = prefs::addEditField(page(f.tab), f.place);
    // textEdited: typing, deleting and pasting; not the rewrite below.
    connect(field, &QLineEdit::textEdited, this,
            [this, field, &f] { numberFieldEdited(field, f.kind, f.setting, f.pushes); });
  }
}

// setChecked and setText do not emit clicked or textEdited, so filling the controls here runs no
// handler and changes no setting.
void WindowPreferences::loadStartAndBTDInputControls() {
  const Settings& s = appSettings();
  // Exactly one of the two buttons receives true. Checking it clears the other through the
  // buttons' shared page, whatever order the two calls run in.
  platform::control<QRadioButton>(content(), "RadioButtonStartAsSM")->setChecked(s.gMainStartWithStratMap);
  platform::control<QRadioButton>(content(), "RadioButtonStartAsBTD")->setChecked(!s.gMainStartWithStratMap);
  for (const SwitchBox& b : switchBoxes())
    platform::control<QCheckBox>(content(), b.place.name)->setChecked(s.*b.setting);
  for (const NumberField& f : numberFields())
    numberFieldControl(content(), f)->setText(QString::fromStdString(numberFieldText(s.*f.setting)));
}

// editNumberField receives the rule, the stored value and the typed text. It returns whether the
// setting changes, the value to store and the text to show.
void WindowPreferences::numberFieldEdited(QLineEdit* field, PrefsNumberField kind, int32_t Settings::* setting,
                                          bool pushes) {
  Settings& s = appSettings();
  const NumberFieldEdit edit = editNumberField(kind, s.*setting, field->text().toStdString());
  // Text that the rule refuses leaves the setting as it was; only a change is written.
  if (edit.changed) s.*setting = edit.stored;
  // The field shows the number that is stored.
  const QString shown = QString::fromStdString(edit.shown);
  // The field is rewritten only when its text differs from the shown number, so an accepted
  // keystroke leaves the cursor where it was. setText emits no textEdited, so this call does not
  // re-enter the handler.
  if (field->text() != shown) field->setText(shown);
  // Windows are asked to reapply the settings only on a real change of a field that pushes; the
  // briefing limit never pushes.
  if (edit.changed && pushes) platform::Window::applySettingsToAll();
}

}  // namespace torvek
