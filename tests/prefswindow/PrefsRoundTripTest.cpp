// Settings changed in the preferences window survive quitting and starting
// again, and so do the places of the preferences and help windows.

#include <QCheckBox>

#include "PrefsWindowTestFixture.h"
#include "core/PreferencesFile.h"
#include "helpwindows/WindowHelp.h"
#include "prefswindow/PrefsControls.h"

using namespace torvek;
using platform::Window;
using test::PrefsWindowTest;

TEST_F(PrefsWindowTest, ChangesSurviveQuittingAndStartingAgain) {
  WindowPreferences& w = WindowPreferences::showAtTab(WindowPreferences::kTabBTDColors);
  scripted.colorAnswers = {Color::fromRgb(0x2468AC)};
  auto* swatch = ctl<ColorSwatchControl>("RectangleSMColor", 4);
  test::pressSwatch(swatch);
  pick(ctl<QComboBox>("PopupMenuSMVerticalGridLines"), 2);
  pick(ctl<QComboBox>("PopupMenuPreviewTextFontSize"), 7);
  ctl<QCheckBox>("CheckBoxBriefingLength")->click();
  // A minus alone reads 0; the sign goes in front of the digits.
  auto* weight = ctl<QLineEdit>("EditFieldBTBMapValueCalc", 2);
  type(weight, "9");
  weight->home(false);
  QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
  QCoreApplication::sendEvent(weight, &minus);
  type(ctl<QLineEdit>("EditFieldOverviewHeight"), "30");
  type(ctl<QComboBox>("ComboTxtEdTextFontName")->lineEdit(), "Typed Font");
  pressReturn(ctl<QComboBox>("ComboTxtEdTextFontName")->lineEdit());
  w.setWindowPosition(222, 111);
  WindowHelp& help = WindowHelp::instance();
  help.setWindowBounds(300, 210, 600, 450);

  ASSERT_TRUE(app->quit());
  // Both windows gave their places back before the file was written.
  Settings restarted;
  restarted.InitProperties();
  const PreferencesReadResult read = ReadPreferencesFileAsPList(restarted);
  ASSERT_EQ(read.status, PreferencesReadStatus::Read);
  EXPECT_TRUE(read.rejectedKeys.empty());
  EXPECT_EQ(restarted.gSMViewHigh2Color, Color::fromRgb(0x2468AC));
  EXPECT_EQ(restarted.gSMListBoxSMGridLinesVertical, 3);
  EXPECT_EQ(restarted.gPreviewWindowFontSize, 18);
  EXPECT_FALSE(restarted.gBTDCheckBriefingLength);
  EXPECT_EQ(restarted.gBTDWindowMapValue200, -9);
  EXPECT_EQ(restarted.gSMCoordHeight, 30);
  EXPECT_EQ(restarted.gTxtEdWindowFontName, "Typed Font");
  EXPECT_EQ(restarted.gPrefWindowLeft, 222);
  EXPECT_EQ(restarted.gPrefWindowTop, 111);
  EXPECT_EQ(restarted.gHelpWindowLeft, 300);
  EXPECT_EQ(restarted.gHelpWindowTop, 210);
  EXPECT_EQ(restarted.gHelpWindowWidth, 600);
  EXPECT_EQ(restarted.gHelpWindowHeight, 450);
  // Everything the program kept is what it reads back.
  EXPECT_EQ(preferencesFileText(restarted), preferencesFileText(appSettings()));

  // The next run's window shows them.
  test::flushDeletes();
  appSettings() = restarted;
  WindowPreferences& next = WindowPreferences::instance();
  EXPECT_EQ(next.windowLeft(), 222);
  EXPECT_EQ(ctl<ColorSwatchControl>("RectangleSMColor", 4)->fill(), Color::fromRgb(0x2468AC));
  EXPECT_EQ(ctl<QComboBox>("PopupMenuSMVerticalGridLines")->currentText(), "Thin solid");
  EXPECT_EQ(ctl<QComboBox>("PopupMenuPreviewTextFontSize")->currentText(), "18pt");
  EXPECT_FALSE(ctl<QCheckBox>("CheckBoxBriefingLength")->isChecked());
  EXPECT_EQ(ctl<QLineEdit>("EditFieldBTBMapValueCalc", 2)->text(), "-9");
  EXPECT_EQ(ctl<QComboBox>("ComboTxtEdTextFontName")->currentText(), "Typed Font");
}
