// Settings changed through the preferences window's own controls reach the
// open BTD window at once: a colour, a grid style, a font size, a check box.
#include <QCheckBox>
#include <QComboBox>

#include "prefswindow/PrefsUserActions.h"
#include "btdwindow/BTDWindowTestSupport.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

class PrefsReachTheBTDWindow : public BTDWindowTest {
 protected:
  void SetUp() override {
    BTDWindowTest::SetUp();
    selectMap(maps, "Hill");
    ASSERT_TRUE(choose("FileLoadBTD"));
  }

  template <class T = QWidget>
  T* pref(const char* name, int index = -1) {
    return prefsControl<T>(name, index);
  }
  void pick(const char* popup, int row) {
    pickRow(pref<QComboBox>(popup), row);
    QCoreApplication::processEvents();
  }

  MapsFolder maps;
};

}  // namespace

TEST_F(PrefsReachTheBTDWindow, AColourAGridStyleAFontSizeAndACheckBox) {
  Settings& s = appSettings();
  auto* vl = ctl<ListBox>("ListBoxVL");

  // The colour of every second row: row 0 of the VL list repaints in it.
  ui.colorAnswers.push_back(Color::fromRgb(0x10E020));
  auto* swatch = pref<ColorSwatchControl>("RectangleGridColor", 7);
  pressSwatch(swatch);
  EXPECT_EQ(s.gListSepColor1, Color::fromRgb(0x10E020));
  doc().vls().setListIndex(1);
  QCoreApplication::processEvents();
  const QRect cell = vl->cellRect(0, 1);
  const QImage row0 = vl->viewport()->grab(cell).toImage();
  EXPECT_EQ(row0.pixel(row0.width() - 3, 1) & 0xFFFFFF, 0x10E020u);

  pick("PopupMenuBTDVerticalGridLines", 0);
  EXPECT_EQ(doc().vls().GridLinesVertical(), ListBoxData::GridNone);

  pick("PopupMenuBTDLeftTextFontSize", 8);
  EXPECT_EQ(window->installations().data().TextSize(), 24);

  const bool before = doc().settings().checkValuePoints;
  pref<QCheckBox>("CheckBoxExitsValuePoints")->click();
  EXPECT_EQ(doc().settings().checkValuePoints, !before);
}
