// The StratMap window's menus and settings: the recent-file and backdrop
// submenus, the strips' gadget buttons, the map list's mode toggles, and the
// settings the preferences push into open windows.
#include <gtest/gtest.h>

#include "StratMapWindowTestSupport.h"
#include "archivetools/ArchiveHeader.h"
#include "archivetools/PixArchive.h"
#include "artwork/AppPictures.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "prefswindow/WindowPreferences.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

// Collects the texts of the array's visible items in order. Items hidden for unused slots are
// skipped, so the result is what the menu shows.
std::vector<std::string> visibleItems(const char* array) {
  std::vector<std::string> out;
  for (MenuItem* item : MenuBar2::instance().arrayElements(array))
    if (item->visible()) out.push_back(item->text());
  return out;
}

}  // namespace

TEST_F(StratMapWindowTest, TheRecentStratMapMenuLoadsAndClears) {
  WindowStratMap* w = newWindow();
  // With no recent file the submenu holds a single placeholder item, and the enabling pass leaves
  // it disabled.
  EXPECT_EQ(visibleItems("MenuRecentStratmap"), (std::vector<std::string>{"none"}));
  EXPECT_FALSE(itemAfterEnabling(w, "MenuRecentStratmap", 0)->enabled());
  const std::string path = stratMapFixture("campaign-v0.txt");
  ASSERT_TRUE(w->LoadStratMapTXT(path));
  // A load lists the path, a separator and the clear item, so index 2 is the clear item chosen
  // below.
  EXPECT_EQ(visibleItems("MenuRecentStratmap"), (std::vector<std::string>{path, "-", "clear this menu"}));
  EXPECT_TRUE(itemAfterEnabling(w, "MenuRecentStratmap", 0)->enabled());

  // Another window with unsaved changes asks before the recent file replaces them.
  WindowStratMap* other = newWindow();
  // The added map gives this window unsaved changes, so loading a recent file over them asks
  // first.
  EXPECT_TRUE(choose(other, "MapsAddNewMap"));
  ui.yesNoAnswers = {false};
  EXPECT_TRUE(choose(other, "MenuRecentStratmap", 0));
  // Answering no keeps the document, still holding only the one map that was added.
  EXPECT_EQ(other->document().list(SmList::SM).ListCount(), 1);
  ui.yesNoAnswers = {true};
  EXPECT_TRUE(choose(other, "MenuRecentStratmap", 0));
  // Answering yes replaces it with the fixture's three maps; each of the two attempts asked once.
  EXPECT_EQ(other->document().list(SmList::SM).ListCount(), 3);
  EXPECT_EQ(ui.questions.size(), 2u);

  EXPECT_TRUE(choose(w, "MenuRecentStratmap", 2));  // "clear this menu"
  EXPECT_EQ(visibleItems("MenuRecentStratmap"), (std::vector<std::string>{"none"}));
  // Clearing brings back the placeholder and sets the stored count to zero.
  EXPECT_EQ(appSettings().gRecentStratmapCount, 0);
}

TEST_F(StratMapWindowTest, ACCImagesArchiveNamesTheBackdropsAndSizesTheCache) {
  WindowStratMap* w = newWindow();
  // Entries of one pixel each.
  auto archive = [&](int32_t count) {
    // The index entries follow the header, and each entry's pixel data lies after all of them,
    // assuming a 12-byte header and 48 bytes per entry. For count 3, entry 1 points at 12 + 144 +
    // 2 = 158.
    std::string bytes = archiveHeaderBytes(kPixMagic, count);
    for (int32_t k = 0; k < count; ++k) {
      PixIndexEntry e;
      e.name = "BACK" + std::to_string(k);
      e.width = 1;
      e.height = 1;
      e.size = 2;
      e.dataOffset = 12 + 48 * count + 2 * k;
      bytes += encodePixIndexEntry(e);
    }
    // Two bytes of pixel data per entry, in index order, so each offset above lands on its own
    // pair.
    bytes += std::string(size_t(2 * count), '\x10');
    const std::string path = dir.file("CCImages" + std::to_string(count) + ".pix");
    writeFile(path, bytes);
    return path;
  };
  const std::string three = archive(3);
  ui.pathAnswers.push_back(three);
  EXPECT_TRUE(choose(w, "FileLoadCCImagespix"));
  EXPECT_EQ(visibleItems("MenuGadgPreviewBack"),
            (std::vector<std::string>{"<none selected>", "BACK0", "BACK1", "BACK2"}));
  EXPECT_TRUE(MenuBar2::instance().find("MenuGadgPreviewBack", 0)->checked());
  EXPECT_EQ(w->gadgets().ccImagesEntryCount(), 3);
  // The backdrop cache holds one slot per entry.
  EXPECT_EQ(w->gadgets().backdropCache().size(), 3u);
  EXPECT_EQ(visibleItems("Menu2RecentCCImages"), (std::vector<std::string>{three, "-", "clear this menu"}));
  // Index 2 is BACK1, and choosing it moves the check from the first item to it.
  EXPECT_TRUE(choose(w, "MenuGadgPreviewBack", 2));
  EXPECT_FALSE(MenuBar2::instance().find("MenuGadgPreviewBack", 0)->checked());
  EXPECT_TRUE(MenuBar2::instance().find("MenuGadgPreviewBack", 2)->checked());

  // A smaller archive hides the surplus items and shrinks the cache.
  ASSERT_TRUE(choose(w, "Menu2RecentCCImages", 0));
  w->LoadCCImages(archive(1));
  // The one-entry archive hides BACK1 and BACK2 rather than keeping them visible, and the cache
  // shrinks to match.
  EXPECT_EQ(visibleItems("MenuGadgPreviewBack"), (std::vector<std::string>{"<none selected>", "BACK0"}));
  EXPECT_EQ(w->gadgets().backdropCache().size(), 1u);
  // Too many entries: refused, nothing changes.
  w->LoadCCImages(archive(501));
  // 501 entries exceeds the 500 the message names, so the archive is refused and the loaded count
  // stays 1.
  EXPECT_EQ(ui.messages.back(), "Loading (CCImages) CCImages501.pix: out of bounds: can handle only 500 entries max.");
  EXPECT_EQ(w->gadgets().ccImagesEntryCount(), 1);
}

TEST_F(StratMapWindowTest, GadgetButtonsWaitForAComparison) {
  WindowStratMap* w = newWindow();
  // Buttons 8 and 9 of each of the seven strips stay disabled until a comparison sets a status for
  // their list.
  for (const char* array : {"BevelButtonSM", "BevelButtonSA", "BevelButtonSEMAP", "BevelButtonSENAME",
                            "BevelButtonNavalAllied", "BevelButtonNavalAxis", "BevelButtonDebrief"}) {
    EXPECT_FALSE(control<platform::BevelButton>(w, array, 8)->isEnabled()) << array;
    EXPECT_FALSE(control<platform::BevelButton>(w, array, 9)->isEnabled()) << array;
  }
  EXPECT_EQ(control<platform::BevelButton>(w, "BevelButtonSM", 3)->toolTip(), "remove row");
  EXPECT_EQ(control<platform::BevelButton>(w, "BevelButtonSA", 3)->toolTip(), "remove row(s)");
  EXPECT_TRUE(control<platform::BevelButton>(w, "BevelButtonSM", 2)->isHidden());
  // A status set on the document alone enables both buttons of that list and switches the fit
  // button's icon and tooltip.
  w->document().setGdgStatus(SmList::NavalAxis, GdgStatus::Differences);
  auto* fit = control<platform::BevelButton>(w, "BevelButtonNavalAxis", 8);
  EXPECT_TRUE(fit->isEnabled());
  EXPECT_TRUE(control<platform::BevelButton>(w, "BevelButtonNavalAxis", 9)->isEnabled());
  EXPECT_EQ(fit->iconPicture(), greybuttonDifferences());
  EXPECT_EQ(fit->toolTip(), "adjust width and height to the corresponding GDG-values - there are differences!");
}

TEST_F(StratMapWindowTest, TheMapListTogglesAndMenuItemsSwitchItsModes) {
  WindowStratMap* w = newWindow();
  auto* multi = control<platform::Canvas>(w, "CanvasMultiSelectionSM");
  auto* drag = control<platform::Canvas>(w, "CanvasDragReorderSM");
  EXPECT_EQ(multi->backdrop(), imageCheckBoxEmpty());
  // Each press on the box toggles the mode, and the box's picture follows it.
  multi->onMouseDown(0, 0);
  EXPECT_EQ(w->document().list(SmList::SM).selectionType(), ListBoxData::SelectionType::Multiple);
  EXPECT_EQ(multi->backdrop(), imageCheckBoxBlue());
  // Drag mode turns off editing of the name column, and choosing editing turns drag mode off
  // again.
  EXPECT_TRUE(choose(w, "MapsEnableDragReorder"));
  EXPECT_TRUE(w->document().list(SmList::SM).EnableDragReorder());
  EXPECT_FALSE(w->document().list(SmList::SM).ColumnEditable(MapCol::Name));
  EXPECT_EQ(drag->backdrop(), imageCheckBoxBlue());
  EXPECT_TRUE(itemAfterEnabling(w, "MapsEnableDragReorder")->checked());
  EXPECT_TRUE(choose(w, "MapsEnableEditing"));
  EXPECT_TRUE(w->document().list(SmList::SM).ColumnEditable(MapCol::Name));
  EXPECT_EQ(drag->backdrop(), imageCheckBoxEmpty());
  // The modes go back into the settings with the window.
  multi->onMouseDown(0, 0);
  // Two more presses switch multi-selection off and then on again, so it is on when the window
  // closes.
  multi->onMouseDown(0, 0);
  EXPECT_TRUE(w->closeWindow());
  EXPECT_EQ(appSettings().gSMListBoxSMEnableMultiSelection, 1);
  EXPECT_FALSE(appSettings().gSMListBoxSMEnableDragReorder);
}

TEST_F(StratMapWindowTest, SettingsReachOpenWindowsWithinBounds) {
  WindowStratMap* w = newWindow();
  Settings& s = appSettings();
  s.gSMWindowFontSize = 14;
  s.gSMWindowFontName = "DejaVu Sans";
  s.gSMListBoxSMGridLinesVertical = kGridLinesThinSolid;
  // Applying settings to all open windows reaches every list of this one.
  platform::Window::applySettingsToAll();
  for (SmList list : kAllSmLists) {
    EXPECT_EQ(w->document().list(list).TextSize(), 14) << listControlName(list);
    EXPECT_EQ(w->document().list(list).TextFont(), "DejaVu Sans");
    EXPECT_EQ(w->document().list(list).GridLinesVertical(), kGridLinesThinSolid);
  }
  s.gSMWindowFontSize = 500;
  platform::Window::applySettingsToAll();
  // 500 is held down to 72 at most.
  EXPECT_LE(w->document().list(SmList::SA).TextSize(), 72);
  // "Increase font size" on the arrow list reaches all nine lists.
  s.gSMWindowFontSize = 12;
  platform::Window::applySettingsToAll();
  // Page 1 shows the arrow list, so the command is given there, yet RedCircle on another page also
  // goes from 12 to 13.
  showPage(w, 1);
  EXPECT_TRUE(choose(w, "MapsIncreaseFontSize"));
  EXPECT_EQ(w->document().list(SmList::RedCircle).TextSize(), 13);
  EXPECT_TRUE(w->closeWindow());
  // The new size is written back to the settings when the window closes.
  EXPECT_EQ(s.gSMWindowFontSize, 13);
}

TEST_F(StratMapWindowTest, PreferencesOpenOnTheStratMapListsTab) {
  WindowStratMap* w = newWindow();
  auto* tabs = control<QTabWidget>(&WindowPreferences::instance(), "TabPanelMain");
  // Starting from tab 0 shows that the command itself moves the preferences to tab 3.
  tabs->setCurrentIndex(0);
  EXPECT_TRUE(choose(w, "HelpPreferences"));
  EXPECT_TRUE(WindowPreferences::instance().visibleState());
  EXPECT_EQ(tabs->currentIndex(), 3);
}
