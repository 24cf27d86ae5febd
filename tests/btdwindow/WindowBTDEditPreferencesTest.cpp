// What the user changes in the preferences window reaches the open BTD
// window at once: colours, the VL list's grid lines, text sizes and fonts,
// the check switches and the map-value weights; and the briefing text
// window takes its own size and font.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "btdwindow/BTDWindowTestSupport.h"
#include "btdwindow/WindowEditText.h"
#include "core/Settings.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/PrefsUserActions.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class BTDWindowPreferences : public BTDWindowTest {
 protected:
  void SetUp() override {
    BTDWindowTest::SetUp();
    selectMap(maps, "Hill");
    ASSERT_TRUE(choose("FileLoadBTD"));
    prefs = &WindowPreferences::showAtTab(WindowPreferences::kTabBTDInput);
  }

  template <class T = QWidget>
  T* prefsCtl(const char* name, int index = -1) {
    return platform::control<T>(prefs, name, index);
  }
  // The user picks a row of a pop-up menu.
  static void pick(QComboBox* popup, int row) { pickRow(popup, row); }
  // The user types text over a field's text (and presses Return).
  static void type(QLineEdit* field, const QString& text, bool thenReturn = false) {
    field->selectAll();
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(target, &press);
    }
    if (!thenReturn) return;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &enter);
  }
  void pressSwatch(int index) {
    test::pressSwatch(prefsCtl<ColorSwatchControl>("RectangleGridColor", index));
  }

  // Pixels of the control's picture as it paints now that have colour c.
  static int pixelsOf(QWidget* w, Color c) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == c.rgb();
    return n;
  }

  MapsFolder maps;
  WindowPreferences* prefs = nullptr;
};

}  // namespace

TEST_F(BTDWindowPreferences, ColoursShowAtOnceInTheVLListAndTheOverview) {
  auto* list = ctl<ListBox>("ListBoxVL");
  doc().vls().setListIndex(-1);
  const Color rowColour = Color::fromRgb(0x123456);
  const Color gridColour = Color::fromRgb(0x654321);
  ASSERT_EQ(pixelsOf(list->viewport(), rowColour), 0);
  ASSERT_EQ(pixelsOf(ctl("CanvasOVM"), gridColour), 0);

  ui.colorAnswers = {rowColour, gridColour};
  pressSwatch(7);  // every second row of the VL list
  pressSwatch(0);  // the overview's grid
  EXPECT_EQ(appSettings().gListSepColor1, rowColour);
  EXPECT_EQ(appSettings().gGridColor, gridColour);
  // The striped rows (the first, Bridge, of the two) are painted in the new
  // colour; the overview's grid lines too.
  const QRect bridge = list->cellRect(0, 0);
  const QImage rows = list->viewport()->grab().toImage();
  EXPECT_EQ(rows.pixel(bridge.center().x(), bridge.top() + 1) & 0xFFFFFF, rowColour.rgb());
  EXPECT_GT(pixelsOf(ctl("CanvasOVM"), gridColour), 100);
}

TEST_F(BTDWindowPreferences, GridLinesSizesFontsSwitchesAndWeightsReachTheWindow) {
  // The VL list's vertical grid lines.
  pick(prefsCtl<QComboBox>("PopupMenuBTDVerticalGridLines"), 3);
  EXPECT_EQ(doc().vls().GridLinesVertical(), 4);

  // The right-hand text size: the fields take it, the VL list two less.
  pick(prefsCtl<QComboBox>("PopupMenuBTDRightTextFontSize"), 6);  // 16pt
  EXPECT_EQ(ctl("EditFieldMapName")->font().pixelSize(), 16);
  EXPECT_EQ(ctl("GroupBoxVL")->font().pixelSize(), 16);
  EXPECT_EQ(doc().vls().TextSize(), 14);
  // The VL list's own size, shown at least at 8.
  appSettings().gBTDWindowVLFontSize = 6;
  platform::Window::applySettingsToAll();
  EXPECT_EQ(doc().vls().TextSize(), 8);
  pick(prefsCtl<QComboBox>("PopupMenuBTDVLTextFontSize"), 2);  // 10pt
  EXPECT_EQ(doc().vls().TextSize(), 10);
  EXPECT_EQ(ctl("EditFieldMapName")->font().pixelSize(), 16);
  // The left side's size.
  pick(prefsCtl<QComboBox>("PopupMenuBTDLeftTextFontSize"), 5);  // 14pt
  EXPECT_EQ(window->installations().data().TextSize(), 14);
  EXPECT_EQ(ctl("StaticTextPreviewLeft")->font().pixelSize(), 12);

  // A font name, committed on Return, reaches its group only.
  type(prefsCtl<QComboBox>("ComboBTDVLFontName")->lineEdit(), "List Font", true);
  EXPECT_EQ(doc().vls().TextFont(), "List Font");
  EXPECT_NE(ctl("EditFieldMapName")->font().family(), "List Font");
  type(prefsCtl<QComboBox>("ComboBTDRightFontName")->lineEdit(), "Field Font", true);
  EXPECT_EQ(ctl("EditFieldMapName")->font().family(), "Field Font");
  EXPECT_EQ(doc().vls().TextFont(), "List Font");

  // The five check boxes switch the window's checks at once.
  const BTDDocumentSettings before = doc().settings();
  for (const char* box : {"CheckBoxNoEmptyLinesImport", "CheckBoxExitsToBorder", "CheckBoxExitsValuePoints",
                          "CheckBoxAddQuotationMarks", "CheckBoxBriefingLength"})
    prefsCtl<QCheckBox>(box)->click();
  EXPECT_EQ(doc().settings().checkNoEmptyEntriesImport, !before.checkNoEmptyEntriesImport);
  EXPECT_EQ(doc().settings().checkExitBorder, !before.checkExitBorder);
  EXPECT_EQ(doc().settings().checkValuePoints, !before.checkValuePoints);
  EXPECT_EQ(doc().settings().checkQuotationMarks, !before.checkQuotationMarks);
  EXPECT_EQ(doc().settings().checkBriefingTexts, !before.checkBriefingTexts);

  // A weight gives the map its new value: Bridge 1 + Church 5.
  type(prefsCtl<QLineEdit>("EditFieldBTBMapValueCalc", 1), "5");
  EXPECT_EQ(doc().mapValue(), 6);
  // Nothing of this is an edit of the BTD.
  EXPECT_FALSE(doc().changed());
}

TEST_F(BTDWindowPreferences, TheBriefingTextWindowTakesItsSizeAndFont) {
  withModal<WindowEditText>([this] { click(ctl("CanvasHelpTextAllied"), 5, 5); },
                            [this](WindowEditText& text) {
                              pick(prefsCtl<QComboBox>("PopupMenuTxtEdTextFontSize"), 7);  // 18pt
                              type(prefsCtl<QComboBox>("ComboTxtEdTextFontName")->lineEdit(), "Text Font", true);
                              auto* field = platform::control<QPlainTextEdit>(&text, "EditFieldMain");
                              EXPECT_EQ(field->font().pixelSize(), 18);
                              EXPECT_EQ(field->font().family(), "Text Font");
                              text.BevelButtonAction(2);  // Cancel
                            });
  EXPECT_EQ(appSettings().gTxtEdWindowFontSize, 18);
  EXPECT_EQ(appSettings().gTxtEdWindowFontName, "Text Font");
}
