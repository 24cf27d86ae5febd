// The "show GDG-names and -offsets by default" setting decides whether a
// StratMap window opens with its GDG columns; their stored widths decide
// only how wide they are when shown.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "StratMapWindowTestSupport.h"
#include "gadgets/GadgetColumns.h"
#include "prefswindow/PrefsUserActions.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using StratMapGdgColumnsTest = StratMapWindowTest;

// The pixel widths the list box shows its GDG name and offset columns with.
std::pair<int32_t, int32_t> shownGdgWidths(WindowStratMap* w, SmList list) {
  const GdgColumnPair columns = *gdgColumns(list);
  ListBox& lb = w->listBox(list);
  return {lb.columnWidthActual(columns.name), lb.columnWidthActual(columns.offset)};
}

// The user ticks or clears the box in the preferences window with the mouse.
void clickPrefsBox(const char* name) {
  WindowPreferences::instance().showWindow();
  settle();
  auto* box = prefsControl<QCheckBox>(name);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
  settle();
}

}  // namespace

TEST_F(StratMapGdgColumnsTest, AWindowOpenedAfterTheSettingIsClearedHasNoGdgColumns) {
  Settings& s = appSettings();
  s.gSMListBoxSMColumnWidths = "40,*,*,*,*,*,*,*,0,130,70";
  clickPrefsBox("CheckBoxSMShowGDGNamesAndOffsets");
  ASSERT_TRUE(s.gSMShowGDGNames);
  WindowStratMap* before = newWindow();
  EXPECT_EQ(shownGdgWidths(before, SmList::SM), std::make_pair(130, 70));

  clickPrefsBox("CheckBoxSMShowGDGNamesAndOffsets");
  ASSERT_FALSE(s.gSMShowGDGNames);
  // The open window keeps its columns; the next one opens without them,
  // although the stored widths give them a width.
  EXPECT_EQ(shownGdgWidths(before, SmList::SM), std::make_pair(130, 70));
  WindowStratMap* after = newWindow();
  for (SmList list : kAllSmLists) {
    if (gdgColumns(list)) {
      EXPECT_EQ(shownGdgWidths(after, list), std::make_pair(0, 0)) << listControlName(list);
    }
  }
  EXPECT_TRUE(itemAfterEnabling(after, "ViewHideGDGnames")->checked());

  // Shown again, they take the widths the settings keep for them.
  ASSERT_TRUE(choose(after, "ViewShowGDGnames"));
  EXPECT_EQ(shownGdgWidths(after, SmList::SM), std::make_pair(130, 70));
  EXPECT_EQ(shownGdgWidths(after, SmList::Debrief), std::make_pair(100, 80));
}

TEST_F(StratMapGdgColumnsTest, HidingTheColumnsDoesNotLoseTheirWidthsForTheNextWindow) {
  Settings& s = appSettings();
  s.gSMShowGDGNames = true;
  s.gSMListBoxSMColumnWidths = "40,*,*,*,*,*,*,*,0,130,70";
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(choose(w, "ViewHideGDGnames"));
  EXPECT_EQ(shownGdgWidths(w, SmList::SM), std::make_pair(0, 0));
  ASSERT_TRUE(w->closeWindow());
  settle();
  WindowStratMap* next = newWindow();
  EXPECT_EQ(shownGdgWidths(next, SmList::SM), std::make_pair(130, 70));
}
