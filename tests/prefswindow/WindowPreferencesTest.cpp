// The preferences window's life cycle and layout, and that opening it
// changes nothing.

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "PrefsWindowTestFixture.h"
#include "core/PreferencesFile.h"
#include "helpwindows/WindowHelp.h"
#include "platform/MenuBarView.h"
#include "prefs/PrefsColorSwatches.h"
#include "prefs/PrefsFontRows.h"
#include "prefswindow/PrefsControls.h"
#include "stratmapwindow/WindowStratMap.h"

using namespace torvek;
using platform::Window;
using test::PrefsWindowTest;

namespace {

bool pageShown(WindowPreferences& w, int tab) {
  return !platform::control(&w, "TabPanelMainPage", tab)->isHidden();
}

QStringList rowsOf(const QComboBox* combo) {
  QStringList rows;
  for (int i = 0; i < combo->count(); ++i) rows << combo->itemText(i);
  return rows;
}

}  // namespace

TEST_F(PrefsWindowTest, IsBuiltHiddenAndShowsItsLayout) {
  WindowPreferences& w = prefs();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.title(), "Preferences  -  TORVEK 2009");
  EXPECT_EQ(w.windowLeft(), 50);
  EXPECT_EQ(w.windowTop(), 50);
  EXPECT_EQ(w.windowWidth(), 500);
  EXPECT_EQ(w.windowHeight(), 375);
  auto* tabs = ctl<QTabWidget>("TabPanelMain");
  ASSERT_EQ(tabs->count(), 5);
  const char* captions[] = {"General", "BTD Input", "BTD Colors", "StratMap Lists", "StratMap Colors"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
  EXPECT_EQ(w.currentTab(), WindowPreferences::kTabGeneral);
  for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(pageShown(w, tab), tab == 0) << tab;

  // The preferences file's path: the file, not its folder.
  const QString shown = ctl<QLabel>("StaticTextPrefsPath")->text().remove(QChar(0x200B));
  EXPECT_EQ(shown.toStdString(), preferencesPath());
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/KLMR.plist")));

  // Eight BTD swatches and nine StratMap swatches, each with its label; the
  // elements beyond them exist hidden.
  for (int i = 0; i < kColorSwatchSlots; ++i) {
    EXPECT_EQ(ctl<ColorSwatchControl>("RectangleGridColor", i)->isHidden(), i >= 8) << i;
    EXPECT_EQ(ctl<QLabel>("StaticTextGridColor", i)->isHidden(), i >= 8) << i;
    EXPECT_EQ(ctl<ColorSwatchControl>("RectangleSMColor", i)->isHidden(), i >= 9) << i;
    EXPECT_EQ(ctl<QLabel>("StaticTextSMColor", i)->isHidden(), i >= 9) << i;
  }
  EXPECT_EQ(ctl<QLabel>("StaticTextGridColor", 8)->text(), "GridColor");
  EXPECT_EQ(ctl<QLabel>("StaticTextSMColor", 9)->text(), "StratMapColor");
  EXPECT_EQ(ctl<QLabel>("StaticTextGridColor", 7)->text(), "Listbox bkcolor for every 2nd row");
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleGridColor", 3)->fill(), appSettings().gGridVLColorOutside);
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleSMColor", 8)->fill(), appSettings().gSMViewTextActiveColor);
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleGridColor", 9)->fill(), Color(255, 255, 255));

  // A control keeps its place in the window whatever page carries it.
  auto* box = ctl<QCheckBox>("CheckBoxExitsToBorder");
  EXPECT_EQ(box->mapTo(w.content(), QPoint(0, 0)), QPoint(28, 90));
  EXPECT_EQ(box->toolTip(), "Exit-/Entry-VLs should be loacted not too far away from the map's border.");
  EXPECT_EQ(ctl<QLineEdit>("EditFieldBTBMapValueCalc", 2)->mapTo(w.content(), QPoint(0, 0)), QPoint(284, 300));
  EXPECT_EQ(ctl<QComboBox>("ComboBTDVLFontName")->mapTo(w.content(), QPoint(0, 0)), QPoint(383, 265));
}

TEST_F(PrefsWindowTest, ThePreferencesItemsShowTheWindowAtTheirTab) {
  WindowPreferences& w = prefs();
  EXPECT_TRUE(app->_HelpPreferences_Action());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.currentTab(), WindowPreferences::kTabGeneral);
  EXPECT_EQ(&WindowPreferences::showAtTab(WindowPreferences::kTabStratMapLists), &w);
  EXPECT_EQ(w.currentTab(), WindowPreferences::kTabStratMapLists);
  EXPECT_TRUE(pageShown(w, WindowPreferences::kTabStratMapLists));
  EXPECT_FALSE(pageShown(w, WindowPreferences::kTabGeneral));
  // The application's item leaves the tab as it was.
  EXPECT_TRUE(app->_HelpPreferences_Action());
  EXPECT_EQ(w.currentTab(), WindowPreferences::kTabStratMapLists);
}

TEST_F(PrefsWindowTest, CloseKeepsThePlaceAndANewWindowStartsAtGeneral) {
  WindowPreferences& w = WindowPreferences::showAtTab(WindowPreferences::kTabBTDColors);
  w.setWindowPosition(140, 160);
  EXPECT_TRUE(w.menuBarView()->choose(bar.find("FileClose")));
  test::flushDeletes();
  EXPECT_EQ(Window::findOpen<WindowPreferences>(), nullptr);
  EXPECT_EQ(appSettings().gPrefWindowLeft, 140);
  EXPECT_EQ(appSettings().gPrefWindowTop, 160);
  EXPECT_EQ(appSettings().gPrefWindowWidth, 500);
  EXPECT_EQ(appSettings().gPrefWindowHeight, 375);

  // Made anew hidden; the command shows it.
  WindowPreferences& again = WindowPreferences::instance();
  EXPECT_FALSE(again.isVisible());
  again.showWindow();
  EXPECT_TRUE(again.isVisible());
  EXPECT_EQ(again.windowLeft(), 140);
  EXPECT_EQ(again.windowTop(), 160);
  EXPECT_EQ(again.currentTab(), WindowPreferences::kTabGeneral);
}

// Settings no row or field shows as it stands, names of fonts that are not
// installed, an empty name: the window shows them and writes none back, also
// when it is shown, every tab looked at, and asked to take the settings.
TEST_F(PrefsWindowTest, BuildingAndShowingTheWindowChangesNoSetting) {
  prefs().closeWindow();
  test::flushDeletes();
  Settings& s = appSettings();
  s.gHelpWindowFontSize = 13;
  s.gSMWindowFontSize = 0;
  s.gPreviewWindowFontSize = -3;
  s.gTxtEdWindowFontSize = 25;
  s.gBTDWindowFontSizeLeft = 24;
  s.gBTDWindowVLFontSize = 6;
  s.gHelpWindowFontName = "";
  s.gBTDWindowFontNameRight = "No Such Font 9";
  s.gSMListBoxSMGridLinesVertical = 0;
  s.gBTDWindowVLGridLinesVertical = 7;
  s.gMainStartWithStratMap = true;
  s.gBTDCheckQuotationMarks = true;
  s.gSMShowGDGNames = true;
  s.gBTDCheckBriefingStringLimit = -5;
  s.gBTDWindowMapValue100 = -40;
  s.gSMCoordWidth = 7;
  s.gGridColor = Color::fromRgb(0xFFFFFF);
  const Settings before = s;

  WindowPreferences& w = WindowPreferences::instance();
  w.showWindow();
  for (int tab = WindowPreferences::kTabCount - 1; tab >= 0; --tab) w.setCurrentTab(tab);
  Window::applySettingsToAll();
  EXPECT_TRUE(s == before) << "opening the window changed a setting";
  EXPECT_EQ(preferencesFileText(s), preferencesFileText(before));

  // What the controls show.
  EXPECT_EQ(ctl<QComboBox>("PopupMenuHelpTextFontSize")->currentIndex(), -1);     // 13: no row
  EXPECT_EQ(ctl<QComboBox>("PopupMenuSMTextFontSize")->currentIndex(), 0);        // 0: the layout's row
  EXPECT_EQ(ctl<QComboBox>("PopupMenuPreviewTextFontSize")->currentIndex(), 0);   // -3: likewise
  EXPECT_EQ(ctl<QComboBox>("PopupMenuTxtEdTextFontSize")->currentIndex(), -1);    // 25
  EXPECT_EQ(ctl<QComboBox>("PopupMenuBTDLeftTextFontSize")->currentIndex(), 8);   // 24
  EXPECT_EQ(ctl<QComboBox>("PopupMenuBTDRightTextFontSize")->currentIndex(), 4);  // 12
  EXPECT_EQ(ctl<QComboBox>("PopupMenuBTDVLTextFontSize")->currentIndex(), -1);    // 6
  EXPECT_EQ(ctl<QComboBox>("ComboHelpTextFontName")->currentText(), "");
  EXPECT_EQ(ctl<QComboBox>("ComboBTDRightFontName")->currentText(), "No Such Font 9");
  EXPECT_EQ(ctl<QComboBox>("ComboBTDLeftFontName")->currentText(), "System");
  EXPECT_EQ(ctl<QComboBox>("PopupMenuSMVerticalGridLines")->currentIndex(), -1);
  EXPECT_EQ(ctl<QComboBox>("PopupMenuBTDVerticalGridLines")->currentIndex(), -1);
  EXPECT_TRUE(ctl<QRadioButton>("RadioButtonStartAsSM")->isChecked());
  EXPECT_FALSE(ctl<QRadioButton>("RadioButtonStartAsBTD")->isChecked());
  EXPECT_TRUE(ctl<QCheckBox>("CheckBoxAddQuotationMarks")->isChecked());
  EXPECT_TRUE(ctl<QCheckBox>("CheckBoxSMShowGDGNamesAndOffsets")->isChecked());
  EXPECT_FALSE(ctl<QCheckBox>("CheckBoxOverviewNumberingOn")->isChecked());
  EXPECT_EQ(ctl<QLineEdit>("EditFieldBriefingLength")->text(), "-5");
  EXPECT_EQ(ctl<QLineEdit>("EditFieldBTBMapValueCalc", 1)->text(), "-40");
  EXPECT_EQ(ctl<QLineEdit>("EditFieldOverviewWidth")->text(), "7");
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleGridColor", 0)->fill(), Color(255, 255, 255));

  // A font box lists "System" and the installed fonts when its rows are
  // first needed (here: its list opened), and the listing changes neither
  // the name it shows nor a setting.
  const QStringList fonts = QStringList{QStringLiteral("System")} + QFontDatabase::families();
  for (const FontRow& row : fontRows()) {
    auto* combo = ctl<QComboBox>(row.nameCombo);
    const QString shown = combo->currentText();
    EXPECT_EQ(combo->count(), 0) << row.nameCombo;
    openList(combo);
    EXPECT_EQ(rowsOf(combo), fonts) << row.nameCombo;
    EXPECT_EQ(combo->currentText(), shown) << row.nameCombo;
  }
  EXPECT_TRUE(s == before) << "listing the fonts changed a setting";

  // Closing stores only the window's place and size.
  w.closeWindow();
  Settings expected = before;
  expected.gPrefWindowLeft = s.gPrefWindowLeft;
  expected.gPrefWindowTop = s.gPrefWindowTop;
  EXPECT_TRUE(s == expected);
}

TEST_F(PrefsWindowTest, NoWindowIsCreatedForAChange) {
  WindowPreferences& w = prefs();
  pick(ctl<QComboBox>("PopupMenuHelpTextFontSize"), 6);
  pick(ctl<QComboBox>("PopupMenuSMTextFontSize"), 6);
  pick(ctl<QComboBox>("PopupMenuSMVerticalGridLines"), 4);
  ctl<QCheckBox>("CheckBoxOverviewNumberingOn")->click();
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 16);
  EXPECT_EQ(appSettings().gSMWindowFontSize, 16);
  EXPECT_EQ(appSettings().gSMListBoxSMGridLinesVertical, 5);
  EXPECT_EQ(Window::findOpen<WindowHelp>(), nullptr);
  EXPECT_EQ(Window::findOpen<WindowStratMap>(), nullptr);
  EXPECT_FALSE(w.isVisible());
}

// A font box lists its rows as it takes the keyboard, so that the arrow keys
// step through them at once; a name typed before stays, and leaving the box
// still commits it.
TEST_F(PrefsWindowTest, AFontBoxListsItsRowsWhenItTakesTheKeyboard) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  WindowPreferences& w = prefs();
  w.showWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto* combo = ctl<QComboBox>("ComboSMTextFontName");
  type(combo->lineEdit(), "Typed Font");
  ASSERT_EQ(combo->count(), 0);
  combo->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(combo->hasFocus());
  EXPECT_EQ(combo->count(), 1 + families.size());
  EXPECT_EQ(combo->currentText(), "Typed Font");
  leave(combo->lineEdit());
  EXPECT_EQ(appSettings().gSMWindowFontName, "Typed Font");

  combo->setFocus(Qt::TabFocusReason);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentText(), families.front());
  EXPECT_EQ(appSettings().gSMWindowFontName, families.front().toStdString());
}
