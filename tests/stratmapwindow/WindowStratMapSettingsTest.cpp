// Settings changed in the preferences window reach an open StratMap window
// and its gadget preview at once, through the preferences window's own
// controls; what the windows take only when they open stays as it was.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>

#include "StratMapWindowTestSupport.h"
#include "prefswindow/PrefsUserActions.h"
#include "platform/Canvas.h"
#include "preview/WindowCCScreen.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

bool holdsColour(const QImage& image, uint32_t rgb) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == rgb) return true;
  return false;
}

class StratMapSettingsTest : public StratMapWindowTest {
 protected:
  void SetUp() override {
    StratMapWindowTest::SetUp();
    w = newWindow();
    ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
    ASSERT_TRUE(choose(w, "ShowWindowsGadgPreview"));
    p = dynamic_cast<WindowCCScreen*>(w->previewWindow());
    ASSERT_NE(p, nullptr);
    showPage(w, 0);
  }

  template <class T = QWidget>
  T* pref(const char* name, int index = -1) {
    return prefsControl<T>(name, index);
  }
  // The user picks a row of a preferences popup.
  void pick(const char* popup, int row) {
    pickRow(pref<QComboBox>(popup), row);
    settle();
  }
  // The user clicks a colour swatch and the picker answers rgb.
  void pickColour(int swatch, uint32_t rgb) {
    ui.colorAnswers.push_back(Color::fromRgb(rgb));
    pressSwatch(pref<ColorSwatchControl>("RectangleSMColor", swatch));
    settle();
  }
  QImage listCell(SmList list, int32_t row, int32_t column) {
    settle();
    ListBox& lb = w->listBox(list);
    return lb.viewport()->grab(lb.cellRect(row, column)).toImage();
  }
  QImage previewCanvas() {
    settle();
    return control<platform::Canvas>(p, "CanvasScreen")->grab().toImage();
  }

  WindowStratMap* w = nullptr;
  WindowCCScreen* p = nullptr;
};

}  // namespace

TEST_F(StratMapSettingsTest, AColourAGridStyleAFontSizeAndACheckBoxReachTheWindowAndItsPreview) {
  Settings& s = appSettings();
  ListBoxData& maps = w->document().list(SmList::SM);

  // A colour of the lists: the difference mark repaints in it.
  maps.setCellTag(0, MapCol::Width, true);
  pickColour(1, 0x00C000);
  EXPECT_EQ(s.gSMListDiffColor, Color::fromRgb(0x00C000));
  EXPECT_TRUE(holdsColour(listCell(SmList::SM, 0, MapCol::Width), 0x00C000));
  // A colour of the preview: the outlines of the map areas.
  pickColour(2, 0x0000C0);
  EXPECT_EQ(s.gSMViewRectColor, Color::fromRgb(0x0000C0));
  EXPECT_TRUE(holdsColour(previewCanvas(), 0x0000C0));

  // A grid style: all nine lists at once.
  pick("PopupMenuSMVerticalGridLines", 4);
  for (SmList list : kAllSmLists)
    EXPECT_EQ(w->document().list(list).GridLinesVertical(), ListBoxData::GridDoubleThinSolid)
        << listControlName(list);

  // A font size: all nine lists, and the preview's choosers and labels.
  pick("PopupMenuSMTextFontSize", 8);
  for (SmList list : kAllSmLists) EXPECT_EQ(w->document().list(list).TextSize(), 24) << listControlName(list);
  pick("PopupMenuPreviewTextFontSize", 5);
  EXPECT_EQ(control<QComboBox>(p, "PopupMenuWhichList")->font().pixelSize(), 14);
  EXPECT_EQ(control<QLabel>(p, "StaticTextX")->font().pixelSize(), 12);

  // A check box: numbered rectangles for the red circles' single points.
  control<QComboBox>(p, "PopupMenuWhichList")->setCurrentIndex(9);
  settle();
  ASSERT_EQ(w->thisWindowListBoxHasFocus, SmList::RedCircle);
  const QImage plain = previewCanvas();
  pref<QCheckBox>("CheckBoxOverviewNumberingOn")->click();
  settle();
  EXPECT_TRUE(s.gSMCoordNumbering);
  EXPECT_NE(previewCanvas(), plain);
}

TEST_F(StratMapSettingsTest, WhatTheWindowTakesOnlyWhenItOpensStaysAsItWas) {
  Settings& s = appSettings();
  // The window's own size command stands through pushes of other settings.
  ASSERT_TRUE(choose(w, "MapsIncreaseFontSize"));
  const int32_t own = w->document().list(SmList::SM).TextSize();
  ASSERT_NE(own, s.gSMWindowFontSize);
  pick("PopupMenuSMVerticalGridLines", 2);
  pickColour(1, 0x00C000);
  for (SmList list : kAllSmLists) EXPECT_EQ(w->document().list(list).TextSize(), own) << listControlName(list);

  // The marked map's colour is the one the window opened with.
  const Color opened = w->thisColorHigh1;
  pickColour(0, 0x8000FF);
  EXPECT_EQ(s.gSMListHigh1Color, Color::fromRgb(0x8000FF));
  EXPECT_EQ(w->thisColorHigh1, opened);
  WindowStratMap* later = newWindow();
  EXPECT_EQ(later->thisColorHigh1, Color::fromRgb(0x8000FF));

  // The GDG columns follow their switch when a window opens.
  const std::string widths = w->document().list(SmList::SM).ColumnWidths();
  pref<QCheckBox>("CheckBoxSMShowGDGNamesAndOffsets")->click();
  settle();
  EXPECT_EQ(w->document().list(SmList::SM).ColumnWidths(), widths);

  // A window that closes leaves its size in the settings; the other window
  // does not take it at the next push.
  ASSERT_TRUE(choose(later, "MapsDecreaseFontSize"));
  const int32_t laterSize = later->document().list(SmList::SM).TextSize();
  ASSERT_NE(laterSize, own);
  EXPECT_TRUE(later->closeWindow());
  settle();
  EXPECT_EQ(s.gSMWindowFontSize, laterSize);
  pickColour(1, 0x00A000);
  EXPECT_EQ(w->document().list(SmList::SM).TextSize(), own);
}
