// What each kind of control stores, and that a change reaches the open
// windows through their applySettings().

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>

#include "PrefsWindowTestFixture.h"
#include "helpwindows/WindowHelp.h"
#include "prefs/PrefsColorSwatches.h"
#include "prefswindow/PrefsControls.h"

using namespace torvek;
using platform::Window;

namespace {

class PrefsSettingsTest : public test::PrefsWindowTest {
 protected:
  void SetUp() override {
    PrefsWindowTest::SetUp();
    recorder = new test::RecordingWindow();
    recorder->setVisibleState(false);
    recorder->open();
  }

  int pushes() const { return recorder->applied; }

  static void press(ColorSwatchControl* swatch) { test::pressSwatch(swatch); }

  test::RecordingWindow* recorder = nullptr;
};

}  // namespace

TEST_F(PrefsSettingsTest, NumberFieldsStoreWhatIsTypedAndShowWhatIsStored) {
  Settings& s = appSettings();
  auto* limit = ctl<QLineEdit>("EditFieldBriefingLength");
  type(limit, "");
  EXPECT_EQ(s.gBTDCheckBriefingStringLimit, 0);
  EXPECT_EQ(limit->text(), "0");
  type(limit, "5", false);  // behind the 0
  EXPECT_EQ(s.gBTDCheckBriefingStringLimit, 5);
  EXPECT_EQ(limit->text(), "5");
  type(limit, "12x");
  EXPECT_EQ(s.gBTDCheckBriefingStringLimit, 12);
  EXPECT_EQ(limit->text(), "12");
  EXPECT_EQ(pushes(), 0);  // the BTD window reads the limit when it needs it

  // A weight: the open windows take it (the BTD window's map value).
  auto* weight = ctl<QLineEdit>("EditFieldBTBMapValueCalc", 1);
  type(weight, "05");
  EXPECT_EQ(s.gBTDWindowMapValue100, 5);
  EXPECT_EQ(weight->text(), "5");
  EXPECT_GE(pushes(), 1);
  type(weight, "-");
  EXPECT_EQ(s.gBTDWindowMapValue100, 0);
  EXPECT_EQ(weight->text(), "0");
  EXPECT_EQ(s.gBTDWindowMapValue050, 1);
  EXPECT_EQ(s.gBTDWindowMapValue200, 3);

  // The rectangle: the same number changes nothing, not even the text.
  auto* width = ctl<QLineEdit>("EditFieldOverviewWidth");
  const int before = pushes();
  type(width, ".", false);
  EXPECT_EQ(s.gSMCoordWidth, 12);
  EXPECT_EQ(width->text(), "12.");
  EXPECT_EQ(pushes(), before);
  type(width, "7");
  EXPECT_EQ(s.gSMCoordWidth, 7);
  EXPECT_EQ(pushes(), before + 1);
  type(width, "");
  EXPECT_EQ(s.gSMCoordWidth, 12);
  EXPECT_EQ(width->text(), "12");
  type(width, "3", false);  // behind the 12
  EXPECT_EQ(s.gSMCoordWidth, 123);
  type(width, "0");
  EXPECT_EQ(s.gSMCoordWidth, 12);
  EXPECT_EQ(width->text(), "12");
  type(ctl<QLineEdit>("EditFieldOverviewHeight"), "99999999999");
  EXPECT_EQ(s.gSMCoordHeight, 16384);
  EXPECT_EQ(ctl<QLineEdit>("EditFieldOverviewHeight")->text(), "16384");
}

TEST_F(PrefsSettingsTest, SwitchesStoreAtOnceAndTheBTDAndPreviewSwitchesReachTheWindows) {
  Settings& s = appSettings();
  ctl<QCheckBox>("CheckBoxAddQuotationMarks")->click();
  EXPECT_TRUE(s.gBTDCheckQuotationMarks);
  EXPECT_EQ(pushes(), 1);
  ctl<QCheckBox>("CheckBoxExitsToBorder")->click();
  EXPECT_FALSE(s.gBTDCheckExitBorder);
  EXPECT_EQ(pushes(), 2);
  ctl<QCheckBox>("CheckBoxOverviewNumberingOn")->click();
  EXPECT_TRUE(s.gSMCoordNumbering);
  EXPECT_EQ(pushes(), 3);
  // The StratMap windows read their switches themselves.
  ctl<QCheckBox>("CheckBoxSMShowGDGNamesAndOffsets")->click();
  ctl<QCheckBox>("CheckBoxSMFontResizing")->click();
  EXPECT_TRUE(s.gSMShowGDGNames);
  EXPECT_FALSE(s.gSMCombineFontResizing);
  EXPECT_EQ(pushes(), 3);
  // The start-up choice acts at the next start.
  ctl<QRadioButton>("RadioButtonStartAsSM")->click();
  EXPECT_TRUE(s.gMainStartWithStratMap);
  EXPECT_FALSE(ctl<QRadioButton>("RadioButtonStartAsBTD")->isChecked());
  ctl<QRadioButton>("RadioButtonStartAsBTD")->click();
  EXPECT_FALSE(s.gMainStartWithStratMap);
  EXPECT_EQ(pushes(), 3);
}

TEST_F(PrefsSettingsTest, APickedColourIsStoredAndTakenWhiteIsRefused) {
  Settings& s = appSettings();
  auto* swatch = ctl<ColorSwatchControl>("RectangleGridColor", 7);
  scripted.colorAnswers = {Color::fromRgb(0x123456)};
  press(swatch);
  ASSERT_EQ(scripted.colorPrompts.size(), 1u);
  EXPECT_EQ(scripted.colorPrompts[0], "Select new Listbox bkcolor for every 2nd row");
  EXPECT_EQ(scripted.colorPresets[0], Color::fromRgb(0xECF3FE));
  EXPECT_EQ(s.gListSepColor1, Color::fromRgb(0x123456));
  EXPECT_EQ(swatch->fill(), Color::fromRgb(0x123456));
  EXPECT_EQ(pushes(), 1);

  // White: the message once, nothing changes, nothing is pushed.
  auto* smSwatch = ctl<ColorSwatchControl>("RectangleSMColor", 2);
  scripted.colorAnswers = {Color::fromRgb(0xFFFFFF)};
  press(smSwatch);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0], "sorry, white color is reserved for transparency, dont use it!");
  EXPECT_EQ(s.gSMViewRectColor, Color::fromRgb(0xFF0A0A));
  EXPECT_EQ(smSwatch->fill(), Color::fromRgb(0xFF0A0A));
  // One step from white is a colour like any other.
  scripted.colorAnswers = {Color::fromRgb(0xFFFFFE)};
  press(smSwatch);
  EXPECT_EQ(s.gSMViewRectColor, Color::fromRgb(0xFFFFFE));
  EXPECT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(pushes(), 2);

  // Cancelled, or the swatch's own colour: nothing happens.
  scripted.colorAnswers = {std::nullopt, Color::fromRgb(0xFFFFFE)};
  press(smSwatch);
  press(smSwatch);
  EXPECT_EQ(s.gSMViewRectColor, Color::fromRgb(0xFFFFFE));
  EXPECT_EQ(pushes(), 2);
  EXPECT_TRUE(scripted.messages.size() == 1u);

  // A hidden element never asks.
  press(ctl<ColorSwatchControl>("RectangleGridColor", 9));
  EXPECT_EQ(scripted.colorPrompts.size(), 5u);
}

TEST_F(PrefsSettingsTest, RestoreDefaultsPutsOneTabsColoursBack) {
  Settings& s = appSettings();
  scripted.colorAnswers = {Color::fromRgb(0x010203), Color::fromRgb(0x040506), Color::fromRgb(0x070809)};
  press(ctl<ColorSwatchControl>("RectangleGridColor", 2));  // VL 'normal'
  press(ctl<ColorSwatchControl>("RectangleGridColor", 4));  // exit to map
  press(ctl<ColorSwatchControl>("RectangleSMColor", 0));
  EXPECT_EQ(s.gGridVLColorNormal, Color::fromRgb(0x010203));
  EXPECT_EQ(s.gGridVLColorMapExit, Color::fromRgb(0x040506));
  const int before = pushes();

  ctl<QPushButton>("PushButtonDefaults")->click();
  EXPECT_EQ(s.gGridVLColorNormal, Color::fromRgb(0x0014F0));
  EXPECT_EQ(s.gGridVLColorMapExit, Color::fromRgb(0x0014F0));
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleGridColor", 4)->fill(), Color::fromRgb(0x0014F0));
  EXPECT_EQ(s.gSMListHigh1Color, Color::fromRgb(0x070809));  // the other tab's stay
  EXPECT_EQ(pushes(), before + 1);

  ctl<QPushButton>("PushButtonDefaultsSM")->click();
  EXPECT_EQ(s.gSMListHigh1Color, Color::fromRgb(0xE4020E));
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleSMColor", 0)->fill(), Color::fromRgb(0xE4020E));
  EXPECT_EQ(pushes(), before + 2);
}

TEST_F(PrefsSettingsTest, AGridStyleIsStoredAndTakenAtOnce) {
  Settings& s = appSettings();
  pick(ctl<QComboBox>("PopupMenuSMVerticalGridLines"), 4);
  EXPECT_EQ(s.gSMListBoxSMGridLinesVertical, 5);
  EXPECT_EQ(pushes(), 1);
  pick(ctl<QComboBox>("PopupMenuBTDVerticalGridLines"), 0);
  EXPECT_EQ(s.gBTDWindowVLGridLinesVertical, 1);
  EXPECT_EQ(s.gSMListBoxSMGridLinesVertical, 5);
  EXPECT_EQ(pushes(), 2);
  // The row already in force: nothing to take.
  pick(ctl<QComboBox>("PopupMenuBTDVerticalGridLines"), 0);
  EXPECT_EQ(pushes(), 2);
}

TEST_F(PrefsSettingsTest, AFontSizeIsStoredAndTheVLListFollowsTheRightArea) {
  Settings& s = appSettings();
  pick(ctl<QComboBox>("PopupMenuSMTextFontSize"), 8);
  EXPECT_EQ(s.gSMWindowFontSize, 24);
  EXPECT_EQ(pushes(), 1);
  pick(ctl<QComboBox>("PopupMenuPreviewTextFontSize"), 5);
  EXPECT_EQ(s.gPreviewWindowFontSize, 14);

  auto* vl = ctl<QComboBox>("PopupMenuBTDVLTextFontSize");
  pick(ctl<QComboBox>("PopupMenuBTDRightTextFontSize"), 6);  // 16pt
  EXPECT_EQ(s.gBTDWindowFontSizeRight, 16);
  EXPECT_EQ(s.gBTDWindowVLFontSize, 14);
  EXPECT_EQ(vl->currentText(), "14pt");
  pick(ctl<QComboBox>("PopupMenuBTDRightTextFontSize"), 0);  // 8pt
  EXPECT_EQ(s.gBTDWindowFontSizeRight, 8);
  EXPECT_EQ(s.gBTDWindowVLFontSize, 6);
  EXPECT_EQ(vl->currentIndex(), -1);
  EXPECT_EQ(pushes(), 4);
}

TEST_F(PrefsSettingsTest, AFontNameIsCommittedOnReturnOnLeavingOrOnAPickNeverWhileTyping) {
  Settings& s = appSettings();
  auto* combo = ctl<QComboBox>("ComboBTDLeftFontName");
  QLineEdit* edit = combo->lineEdit();
  openList(combo);
  const int rows = combo->count();
  type(edit, "Half");
  EXPECT_EQ(s.gBTDWindowFontNameLeft, "System");
  EXPECT_EQ(pushes(), 0);
  pressReturn(edit);
  EXPECT_EQ(s.gBTDWindowFontNameLeft, "Half");
  EXPECT_EQ(pushes(), 1);
  EXPECT_EQ(combo->count(), rows);  // nothing added to the rows
  // Return commits again, as the user asked for it.
  pressReturn(edit);
  EXPECT_EQ(pushes(), 2);

  type(edit, "Other Font");
  leave(edit);
  EXPECT_EQ(s.gBTDWindowFontNameLeft, "Other Font");
  EXPECT_EQ(pushes(), 3);
  leave(edit);  // nothing changed since
  EXPECT_EQ(pushes(), 3);

  // An empty name on Return is stored empty.
  type(edit, "");
  pressReturn(edit);
  EXPECT_EQ(s.gBTDWindowFontNameLeft, "");

  // A row picked from the list.
  pick(combo, 0);
  EXPECT_EQ(s.gBTDWindowFontNameLeft, "System");
  EXPECT_EQ(s.gBTDWindowFontNameRight, "System");
  EXPECT_EQ(s.gSMWindowFontName, "System");
}

// Closing the window leaves the field typed into: that name is committed; a
// field nobody typed into keeps nothing, even where the setting moved on.
TEST_F(PrefsSettingsTest, ClosingCommitsOnlyWhatWasTyped) {
  Settings& s = appSettings();
  type(ctl<QComboBox>("ComboSMTextFontName")->lineEdit(), "Closing Font");
  s.gHelpWindowFontName = "Changed Elsewhere";
  prefs().closeWindow();
  EXPECT_EQ(s.gSMWindowFontName, "Closing Font");
  EXPECT_EQ(s.gHelpWindowFontName, "Changed Elsewhere");
  EXPECT_EQ(pushes(), 1);
}

TEST_F(PrefsSettingsTest, TheRowsOfTheBTDAndTextWindowsFollowThoseWindows) {
  Settings& s = appSettings();
  prefs();  // open before the settings change
  // The BTD window changed its own fonts and asks the windows to follow.
  s.gBTDWindowFontSizeLeft = 14;
  s.gBTDWindowFontNameLeft = "Left Font";
  s.gTxtEdWindowFontSize = 13;
  s.gHelpWindowFontSize = 18;
  s.gSMWindowFontName = "SM Font";
  Window::applySettingsToAll();
  EXPECT_EQ(ctl<QComboBox>("PopupMenuBTDLeftTextFontSize")->currentText(), "14pt");
  EXPECT_EQ(ctl<QComboBox>("ComboBTDLeftFontName")->currentText(), "Left Font");
  EXPECT_EQ(ctl<QComboBox>("PopupMenuTxtEdTextFontSize")->currentIndex(), -1);
  // The others show what they showed when the window was made.
  EXPECT_EQ(ctl<QComboBox>("PopupMenuHelpTextFontSize")->currentText(), "11pt");
  EXPECT_EQ(ctl<QComboBox>("ComboSMTextFontName")->currentText(), "System");
}

// The help window is one of the windows that take the settings: its text
// size and font follow the preferences at once.
TEST_F(PrefsSettingsTest, TheOpenHelpWindowTakesItsSizeAndFont) {
  WindowHelp& help = WindowHelp::instance();
  ASSERT_EQ(help.appliedFontSize(), 11);
  pick(ctl<QComboBox>("PopupMenuHelpTextFontSize"), 6);
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 16);
  EXPECT_EQ(help.appliedFontSize(), 16);
  EXPECT_EQ(help.groupBoxes().front()->font().pixelSize(), 18);

  auto* combo = ctl<QComboBox>("ComboHelpTextFontName");
  openList(combo);
  const QString font = combo->count() > 1 ? combo->itemText(1) : QStringLiteral("Some Font");
  type(combo->lineEdit(), font);
  EXPECT_EQ(help.appliedFontName(), "System");
  pressReturn(combo->lineEdit());
  EXPECT_EQ(help.appliedFontName(), font.toStdString());
  EXPECT_EQ(appSettings().gHelpWindowFontName, font.toStdString());

  // Closed, it gives back what it shows; the preferences stored the same.
  help.closeWindow();
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 16);
  EXPECT_EQ(appSettings().gHelpWindowFontName, font.toStdString());
}
