/*
 * Pins the structure of the three menu bars. It covers their menus and order, the count of each
 * kind of item, unique names, the start elements of the arrays, what each submenu holds, where the
 * separators stand, the captions that commands compare against, and the shortcuts. Apart from the
 * singleton test, each test builds fresh bars through Bars, so changes made elsewhere to the
 * shared instances cannot leak in. allItems walks a whole bar depth first, and most tests check
 * every item it returns, so an extra or missing item anywhere breaks a count or a list.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "menus/MenuBar1.h"
#include "menus/MenuBar2.h"
#include "menus/MenuBar3.h"

using namespace torvek;

namespace {

// Every item below the bar's root, menus included, depth first.
std::vector<MenuItem*> allItems(MenuBarModel& bar) {
  // Depth-first pre-order walk with an explicit stack instead of recursion; out receives the items
  // in visiting order.
  std::vector<MenuItem*> out;
  std::vector<MenuItem*> pending;
  // The top-level menus seed the stack last first, so the first menu is popped and listed first.
  for (auto it = bar.menus().rbegin(); it != bar.menus().rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    MenuItem* m = pending.back();
    pending.pop_back();
    // Each item is listed before its children; e.g. FileMenu, then its first child and that
    // child's subtree, then its second child.
    out.push_back(m);
    // Children are pushed in reverse so they pop in their menu order.
    for (auto it = m->children().rbegin(); it != m->children().rend(); ++it) pending.push_back(it->get());
  }
  return out;
}

// Names of holder's direct children in order, so whole menus can be compared at once.
std::vector<std::string> childNames(const MenuItem& holder) {
  std::vector<std::string> out;
  for (auto& c : holder.children()) out.push_back(c->name());
  return out;
}

// Fresh bars, so nothing another test did to the shared ones shows here.
struct Bars {
  MenuBar1 one;
  MenuBar2 two;
  MenuBar3 three;
  // Any number other than 1 or 2 gives bar 3; the tests pass only 1 to 3.
  MenuBarModel& get(int n) {
    if (n == 1) return one;
    if (n == 2) return two;
    return three;
  }
};

}  // namespace

TEST(MenuBars, EachGetterReturnsOneSharedBarBuiltOnce) {
  MenuBar1& a1 = MenuBar1::instance();
  MenuBar2& a2 = MenuBar2::instance();
  MenuBar3& a3 = MenuBar3::instance();
  // Repeated getter calls must return the same object, not a new bar.
  EXPECT_EQ(&a1, &MenuBar1::instance());
  EXPECT_EQ(&a2, &MenuBar2::instance());
  EXPECT_EQ(&a3, &MenuBar3::instance());
  // A later call builds nothing more.
  EXPECT_EQ(MenuBar1::instance().menus().size(), 7u);
  EXPECT_EQ(MenuBar2::instance().menus().size(), 6u);
  EXPECT_EQ(MenuBar3::instance().menus().size(), 5u);
}

TEST(MenuBars, MenusStandInOrder) {
  Bars bars;
  using Menus = std::vector<std::pair<std::string, std::string>>;
  // Item name and caption of each top-level menu, in bar order, per bar.
  const std::map<int, Menus> expected = {
      {1, {{"FileMenu", "File"}, {"EditMenu", "Edit"}, {"ViewMenu", "View"}, {"MapsMenu", "Maps"},
           {"VLsMenu", "VLs"}, {"ShowWindowsMenu", "Windows"}, {"HelpMenu", "Help"}}},
      {2, {{"FileMenu", "File"}, {"EditMenu", "Edit"}, {"ViewMenu", "View"}, {"MapsMenu", "Maps"},
           {"ShowWindows2Menu", "Windows"}, {"HelpMenu", "Help"}}},
      {3, {{"FileMenu", "File"}, {"EditMenu", "Edit"}, {"ViewMenu", "View"},
           {"ShowWindows3Menu", "Windows"}, {"HelpMenu", "Help"}}},
  };
  for (const auto& [n, menus] : expected) {
    Menus got;
    // Collects what the bar actually holds in the same form, so order and captions are compared
    // together.
    for (auto& m : bars.get(n).menus()) got.emplace_back(m->name(), m->text());
    EXPECT_EQ(got, menus) << "bar " << n;
  }
}

TEST(MenuBars, HoldExactlyTheItemsOfEachKind) {
  struct Count {
    // One row per bar; the six kind counts sum to the total, e.g. bar 1: 7 + 9 + 2 + 2 + 3 + 33 =
    // 56.
    int bar, total, menus, separators, submenus, arrays, special, plain;
  };
  const Count expected[] = {
      {1, 56, 7, 9, 2, 2, 3, 33},
      {2, 91, 6, 14, 6, 5, 3, 57},
      {3, 54, 5, 7, 5, 5, 3, 29},
  };
  Bars bars;
  for (const Count& want : expected) {
    MenuBarModel& bar = bars.get(want.bar);
    // Every count starts at zero, and the bar number is kept.
    Count got{want.bar, 0, 0, 0, 0, 0, 0, 0};
    for (MenuItem* m : allItems(bar)) {
      ++got.total;
      // The checks run in order, so each item lands in exactly one count: a top-level menu counts
      // as a menu first, and any item with an index counts as an array element whatever its kind.
      // index() is an optional, so element 0 counts too: the test is whether an index is present,
      // not whether it is non-zero. Whatever is left that is not separator, submenu or plain
      // counts as special.
      if (m->parent() == &bar.root()) ++got.menus;
      else if (m->index()) ++got.arrays;
      else if (m->kind() == MenuItemKind::Separator) ++got.separators;
      else if (m->kind() == MenuItemKind::Submenu) ++got.submenus;
      else if (m->kind() == MenuItemKind::Plain) ++got.plain;
      else ++got.special;
    }
    // Each kind is reported on its own, so a failure shows which count moved.
    EXPECT_EQ(got.total, want.total) << "bar " << want.bar;
    EXPECT_EQ(got.menus, want.menus) << "bar " << want.bar;
    EXPECT_EQ(got.separators, want.separators) << "bar " << want.bar;
    EXPECT_EQ(got.submenus, want.submenus) << "bar " << want.bar;
    EXPECT_EQ(got.arrays, want.arrays) << "bar " << want.bar;
    EXPECT_EQ(got.special, want.special) << "bar " << want.bar;
    EXPECT_EQ(got.plain, want.plain) << "bar " << want.bar;
  }
}

// Handlers and lookups go by name, so a name used twice would bind or find
// the wrong item. As built, arrays hold only element 0, so every name is
// unique.
TEST(MenuBars, NamesAreUniqueWithinEachBar) {
  Bars bars;
  for (int n = 1; n <= 3; ++n) {
    // seen spans the whole bar, menus included, so a name used twice anywhere fails.
    std::set<std::string> seen;
    for (MenuItem* m : allItems(bars.get(n))) {
      EXPECT_TRUE(seen.insert(m->name()).second) << "bar " << n << " repeats " << m->name();
      // find by name must return this very item, not another with the same name.
      EXPECT_EQ(bars.get(n).find(m->name()), m) << m->name();
    }
  }
}

TEST(MenuBars, EveryItemAutoEnablesAndOnlyArrayStartsCarryAnIndex) {
  // The array names of each bar; only these carry an index, and on a fresh bar it is 0.
  const std::map<int, std::set<std::string>> arrays = {
      {1, {"MenuRecentInstallation", "ShowStratmap"}},
      {2, {"MenuRecentStratmap", "Menu2RecentCCImages", "Menu2RecentScrnGadg", "MenuGadgPreviewBack",
           "ShowStratWin"}},
      {3, {"Menu3RecentCCImages", "Menu3RecentScrnGadg", "Menu3RecentTarga", "Menu3RecentPicture",
           "MenuGadgPreviewBack"}},
  };
  Bars bars;
  for (const auto& [n, names] : arrays) {
    for (MenuItem* m : allItems(bars.get(n))) {
      // A freshly built item is auto-enabled, visible and untagged.
      EXPECT_TRUE(m->autoEnable()) << m->name();
      EXPECT_TRUE(m->visible()) << m->name();
      EXPECT_FALSE(m->tag().has_value()) << m->name();
      // Array starts carry index 0; every other item carries no index at all.
      if (names.count(m->name())) EXPECT_EQ(m->index(), 0) << m->name();
      else EXPECT_FALSE(m->index().has_value()) << m->name();
    }
  }
}

TEST(MenuBars, ArraysStartWithOneElementWhereTheWindowsLookForThem) {
  struct Array {
    int bar;
    const char* name;
    const char* holder;
    const char* caption;
  };
  // Each row gives bar, array name, the menu or submenu holding it, and element 0's caption.
  // Windows lists start with an empty caption; recent-file lists start with none.
  const Array arrays[] = {
      {1, "MenuRecentInstallation", "FileRecentlySelectedCCinstallations", "none"},
      {1, "ShowStratmap", "ShowWindowsMenu", ""},
      {2, "MenuRecentStratmap", "FileRecentlyLoadedStratmap", "none"},
      {2, "Menu2RecentCCImages", "FileRecentlyLoadedCCImages", "none"},
      {2, "Menu2RecentScrnGadg", "FileRecentlyLoadedScrnGadg", "none"},
      {2, "MenuGadgPreviewBack", "ViewPreviewscreenBackgroundMenu", "<none selected>"},
      {2, "ShowStratWin", "ShowWindows2Menu", ""},
      {3, "Menu3RecentCCImages", "FileRecentlyLoadedCCImages", "none"},
      {3, "Menu3RecentScrnGadg", "FileRecentlyLoadedScrnGadg", "none"},
      {3, "Menu3RecentTarga", "FileRecentlyLoadedTarga", "none"},
      {3, "Menu3RecentPicture", "FileRecentlyLoadedPicture", "none"},
      {3, "MenuGadgPreviewBack", "ViewPreviewscreenBackgroundMenu", "<none selected>"},
  };
  Bars bars;
  for (const Array& a : arrays) {
    MenuBarModel& bar = bars.get(a.bar);
    // Element 0 exists and element 1 does not: a fresh bar holds one element per array.
    MenuItem* first = bar.find(a.name, 0);
    ASSERT_NE(first, nullptr) << a.name;
    EXPECT_EQ(first->text(), a.caption) << a.name;
    // Element 0 is a plain item even though it belongs to an array.
    EXPECT_EQ(first->kind(), MenuItemKind::Plain) << a.name;
    EXPECT_EQ(bar.find(a.name, 1), nullptr) << a.name;
    EXPECT_EQ(bar.arrayElements(a.name).size(), 1u) << a.name;
    // New elements go after the last one, so element 0 must close its menu.
    ASSERT_NE(first->parent(), nullptr);
    EXPECT_EQ(first->parent()->name(), a.holder) << a.name;
    // Element 0 must be the holder's last child.
    EXPECT_EQ(first->parent()->children().back().get(), first) << a.name;
  }
}

TEST(MenuBars, SubmenusHoldTheirItems) {
  struct Submenu {
    int bar;
    const char* menu;
    const char* name;
    const char* caption;
    std::vector<std::string> items;
  };
  // Each row names a submenu, the menu holding it, its caption and its children in order. Several
  // submenus in one bar share the caption Recently loaded..., so only the name tells them apart.
  const Submenu submenus[] = {
      {1, "FileMenu", "FileRecentlySelectedCCinstallations", "Recently selected CC-installations",
       {"MenuRecentInstallation"}},
      {1, "FileMenu", "FileConversion", "Folder conversion", {"FolderConvertBTDCC4toCCWaR"}},
      {2, "FileMenu", "FileRecentlyLoadedStratmap", "Recently loaded...", {"MenuRecentStratmap"}},
      {2, "FileMenu", "FileRecentlyLoadedCCImages", "Recently loaded...", {"Menu2RecentCCImages"}},
      {2, "FileMenu", "FileRecentlyLoadedScrnGadg", "Recently loaded...", {"Menu2RecentScrnGadg"}},
      {2, "FileMenu", "FileToolPIX", "CCImages.pix...", {"FileToolPixExtract", "FileToolPixRebuild"}},
      {2, "FileMenu", "FileToolGDG", "ScrnGadg.gdg...", {"FileToolGDGExtract", "FileToolGDGRebuild"}},
      {2, "ViewMenu", "ViewPreviewscreenBackgroundMenu", "Gadg-Preview screen background image",
       {"MenuGadgPreviewBack"}},
      {3, "FileMenu", "FileRecentlyLoadedCCImages", "Recently loaded...", {"Menu3RecentCCImages"}},
      {3, "FileMenu", "FileRecentlyLoadedScrnGadg", "Recently loaded...", {"Menu3RecentScrnGadg"}},
      {3, "FileMenu", "FileRecentlyLoadedTarga", "Recently loaded...", {"Menu3RecentTarga"}},
      {3, "FileMenu", "FileRecentlyLoadedPicture", "Recently loaded", {"Menu3RecentPicture"}},
      {3, "ViewMenu", "ViewPreviewscreenBackgroundMenu", "Gadg-Preview screen background image",
       {"MenuGadgPreviewBack"}},
  };
  Bars bars;
  for (const Submenu& s : submenus) {
    MenuBarModel& bar = bars.get(s.bar);
    MenuItem* parent = bar.find(s.name);
    ASSERT_NE(parent, nullptr) << s.name;
    // It must be a Submenu directly inside the named menu, with no shortcut.
    EXPECT_EQ(parent->kind(), MenuItemKind::Submenu) << s.name;
    EXPECT_EQ(parent->parent()->name(), s.menu) << s.name;
    EXPECT_EQ(parent->text(), s.caption) << s.name;
    EXPECT_TRUE(parent->shortcut().empty()) << s.name;
    EXPECT_EQ(childNames(*parent), s.items) << s.name;
  }
}

// The File menus carry the submenus and most separators; the Windows and
// Help menus carry the window list and the special items whose places the
// windows rely on.
TEST(MenuBars, FileWindowsAndHelpMenusStandInOrder) {
  using Names = std::vector<std::string>;
  Bars bars;
  // Full child lists in order, separators included by name, so a moved or renamed item fails here.
  EXPECT_EQ(childNames(*bars.one.find("FileMenu")),
            (Names{"FileSelectInstallation", "FileRecentlySelectedCCinstallations", "FileRemoveInstallation",
                   "FileConversion", "UntitledSeparator", "FileLoadStratMaptxt", "FileLoadBTD", "FileImportBTD",
                   "FileSaveBTD", "FileSaveAsBTDWaR", "FileSaveAsBTDbinary4", "FileSaveAsBTDbinary5", "FileClose",
                   "UntitledSeparator4", "FileQuit"}));
  EXPECT_EQ(childNames(*bars.two.find("FileMenu")),
            (Names{"FileNewStratMapWindow", "FileLoadStratMaptxt", "FileRecentlyLoadedStratmap", "FileSaveStratMap",
                   "FileSaveAsStratMap", "FileClose", "UntitledSeparator0", "FileLoadCCImagespix",
                   "FileRecentlyLoadedCCImages", "FileLoadScrngadggdg", "FileRecentlyLoadedScrnGadg",
                   "UntitledSeparator8", "FileToolPIX", "FileToolGDG", "UntitledSeparator3", "FileQuit"}));
  EXPECT_EQ(childNames(*bars.three.find("FileMenu")),
            (Names{"FileClose", "UntitledSeparator0", "FileLoadCCImagespix", "FileRecentlyLoadedCCImages",
                   "FileLoadScrngadggdg", "FileRecentlyLoadedScrnGadg", "FileImportTarga", "FileRecentlyLoadedTarga",
                   "FileImportPicture", "FileRecentlyLoadedPicture", "UntitledSeparator3", "FileQuit"}));

  // The Windows menus of bars 1 and 2 end with their array's element 0, where new window entries
  // are appended.
  EXPECT_EQ(childNames(*bars.one.find("ShowWindowsMenu")),
            (Names{"FileNewStratMapWindow", "UntitledSeparator5", "ShowStratmap"}));
  EXPECT_EQ(childNames(*bars.two.find("ShowWindows2Menu")),
            (Names{"ShowWindowsBTDEditing", "ShowWindowsGadgPreview", "UntitledSeparator", "ShowStratWin"}));
  // Bar 3's Windows menu has no separator and ends with ShowMyStratWin, which is not an array
  // name.
  EXPECT_EQ(childNames(*bars.three.find("ShowWindows3Menu")), (Names{"ShowWindowsBTDEditing", "ShowMyStratWin"}));

  for (int n = 1; n <= 3; ++n) {
    MenuBarModel& bar = bars.get(n);
    // All three bars share the same Help menu and the same three special items with their kinds.
    EXPECT_EQ(childNames(*bar.find("HelpMenu")), (Names{"HelpMainHelp", "HelpPreferences", "FileAbout"}));
    EXPECT_EQ(bar.find("FileQuit")->kind(), MenuItemKind::Quit);
    EXPECT_EQ(bar.find("HelpPreferences")->kind(), MenuItemKind::Preferences);
    EXPECT_EQ(bar.find("FileAbout")->kind(), MenuItemKind::About);
  }
  EXPECT_EQ(bars.one.find("ShowWindowsBTDEditing"), nullptr);  // only the other two bars have it
}

TEST(MenuBars, SeparatorsHaveTheirNamesAndPlaces) {
  struct Sep {
    int bar;
    const char* menu;
    size_t position;
    const char* name;
  };
  // Each row gives bar, menu, child position and separator name; every separator's caption must be
  // a dash.
  const Sep separators[] = {
      {1, "FileMenu", 4, "UntitledSeparator"},   {1, "FileMenu", 13, "UntitledSeparator4"},
      {1, "EditMenu", 1, "UntitledMenu1"},       {1, "EditMenu", 6, "UntitledMenu0"},
      {1, "ViewMenu", 1, "UntitledSeparator0"},  {1, "VLsMenu", 2, "UntitledSeparator1"},
      {1, "VLsMenu", 4, "UntitledSeparator2"},   {1, "VLsMenu", 7, "UntitledSeparator3"},
      {1, "ShowWindowsMenu", 1, "UntitledSeparator5"},
      {2, "FileMenu", 6, "UntitledSeparator0"},  {2, "FileMenu", 11, "UntitledSeparator8"},
      {2, "FileMenu", 14, "UntitledSeparator3"}, {2, "EditMenu", 1, "UntitledMenu1"},
      {2, "EditMenu", 7, "UntitledMenu0"},       {2, "EditMenu", 10, "UntitledSeparator2"},
      {2, "ViewMenu", 5, "UntitledSeparator4"},  {2, "ViewMenu", 8, "UntitledSeparator5"},
      {2, "ViewMenu", 10, "UntitledSeparator6"}, {2, "MapsMenu", 4, "MapsSeparator0"},
      {2, "MapsMenu", 7, "MapsSeparator1"},      {2, "MapsMenu", 10, "UntitledSeparator1"},
      {2, "MapsMenu", 12, "UntitledSeparator7"}, {2, "ShowWindows2Menu", 2, "UntitledSeparator"},
      {3, "FileMenu", 1, "UntitledSeparator0"},  {3, "FileMenu", 10, "UntitledSeparator3"},
      {3, "EditMenu", 1, "UntitledMenu1"},       {3, "EditMenu", 6, "UntitledSeparator4"},
      {3, "ViewMenu", 3, "UntitledSeparator2"},  {3, "ViewMenu", 7, "UntitledSeparator"},
      {3, "ViewMenu", 9, "UntitledSeparator1"},
  };
  Bars bars;
  std::map<int, int> perBar;
  for (const Sep& s : separators) {
    MenuItem* menu = bars.get(s.bar).find(s.menu);
    ASSERT_NE(menu, nullptr) << s.menu;
    // A position past the menu's end stops the test rather than indexing past the end.
    ASSERT_LT(s.position, menu->children().size()) << s.name;
    const MenuItem& item = *menu->children()[s.position];
    EXPECT_EQ(item.name(), s.name) << "bar " << s.bar << " " << s.menu << " #" << s.position;
    EXPECT_TRUE(item.isSeparator()) << s.name;
    EXPECT_EQ(item.text(), "-") << s.name;
    // Counts the rows per bar for the completeness check below.
    ++perBar[s.bar];
  }
  // No separator other than these.
  for (const auto& [n, count] : perBar) {
    // The bar's total separator count must equal its row count, e.g. 14 for bar 2, so no separator
    // exists outside the table.
    int found = 0;
    for (MenuItem* m : allItems(bars.get(n))) found += m->isSeparator() ? 1 : 0;
    EXPECT_EQ(found, count) << "bar " << n;
  }
}

// The windows' dispatchers compare command texts with these captions, so a
// changed character breaks a command. Where a name stands in two bars with
// different captions, each bar must keep its own.
TEST(MenuBars, CaptionsThatAreCommandKeys) {
  struct Key {
    int bar;
    const char* name;
    const char* caption;
  };
  // Where a name stands in two bars, each row holds that bar's own caption, e.g.
  // FileLoadStratMaptxt is Load StratMap.txt in bar 1 and Load StratMap.txt... in bar 2.
  const Key keys[] = {
      {1, "EditUndo", "Undo"},
      {1, "VLsAddNewVL", "Add new VL"},
      {1, "VLsDuplicateThisVL", "Duplicate this VL"},
      {1, "VLsDeleteThisVL", "Delete this VL"},
      {1, "VLsDeleteVLsOutofmap", "Delete all VLs out of map"},
      {1, "VLsDeleteAllVLs", "Delete all VLs"},
      {1, "VLsEnableDragreorder", "Enable drag-reorder mode"},
      {1, "VLsEnableEditing", "Enable editing mode"},
      {1, "MapsSortNumber", "Sort by map number"},
      {1, "MapsSortName", "Sort by name"},
      {1, "FileRemoveInstallation", "Remove this CC-installation from the left list"},
      {1, "FileLoadStratMaptxt", "Load StratMap.txt"},
      {1, "FileNewStratMapWindow", "New empty StratMap.txt-editing window"},
      {1, "FileSelectInstallation", "Select/Add folder 'Maps' of your CC-installation..."},
      {1, "ViewIncreaseFontsize", "Increase font size"},
      {1, "ViewDecreaseFontsize", "Decrease font size"},
      {1, "VLsIncreaseFontSize", "Increase font size VL list"},
      {1, "VLsDecreaseFontSize", "Decrease font size VL list"},
      {2, "FileLoadStratMaptxt", "Load StratMap.txt..."},
      {2, "EditCopyAll", "Copy all"},
      {2, "MapsSetWidthHeightToGDG", "Adjust rect's width/height to it's GDG-dimension"},
      {2, "ViewRefreshGadgPreviewscreen", "Refresh Gadg-Preview screen"},
      {2, "ViewEnlargeGadgPreview", "Enlarge Gadg-Preview backdrop area"},
      {2, "ShowWindowsGadgPreview", "Corresponding Gadg-Preview screen"},
      {2, "FileLoadCCImagespix", "Add CCImages.pix..."},
      {2, "FileLoadScrngadggdg", "Add ScrnGadg.gdg..."},
      {2, "ViewPreviewGDGShow", "Show GDG-Images on Gadg-Preview screen"},
      {2, "ViewPreviewGDGHide", "Hide GDG-Images on Gadg-Preview screen"},
      {2, "ViewPreviewRectShow", "Show GDG-Rectangles on Gadg-Preview screen"},
      {2, "ViewPreviewRectHide", "Hide GDG-Rectangles on Gadg-Preview screen"},
      {2, "ViewPreviewNamesShow", "Show map names on Gadg-Preview screen"},
      {2, "ViewPreviewNamesHide", "Hide map names on Gadg-Preview screen"},
      {2, "ViewPreviewWhiteTransparency", "GDG-Images on Gadg-Preview screen use 'white' as transparency"},
      {2, "ViewPreviewBlackWhiteTransparency",
       "GDG-Images on Gadg-Preview screen use 'black' and 'white' as transparency"},
      {3, "FileImportTarga", "Import 16bit-TARGA as background..."},
      {3, "FileImportPicture", "Import picture as background..."},
      {3, "ViewSet800x600", "Set this screen to 800x600 pixels"},
      {3, "ViewSet640x480", "Set this screen to 640x480 pixels"},
      {3, "ViewSetBackdrop1200x2617", "Set Gadg-Preview backdrop area to 1200x2617 pixels"},
      {3, "ViewJumpToUpperLeft", "Jump to upper left corner"},
      {3, "FileLoadCCImagespix", "Add CCImages.pix..."},
      {3, "FileLoadScrngadggdg", "Add ScrnGadg.gdg..."},
      {3, "ViewRefreshGadgPreviewscreen", "Refresh this Gadg-Preview screen"},
      {3, "ViewPreviewGDGShow", "Show GDG-Images on this Gadg-Preview screen"},
      {3, "ViewPreviewGDGHide", "Hide GDG-Images on this Gadg-Preview screen"},
      {3, "ViewPreviewWhiteTransparency", "GDG-Images on this Gadg-Preview screen use 'white' as transparency"},
      {3, "ViewPreviewBlackWhiteTransparency",
       "GDG-Images on this Gadg-Preview screen use 'black' and 'white' as transparency"},
  };
  Bars bars;
  for (const Key& k : keys) {
    // Only the listed items are checked here.
    MenuItem* item = bars.get(k.bar).find(k.name);
    ASSERT_NE(item, nullptr) << "bar " << k.bar << " " << k.name;
    EXPECT_EQ(item->text(), k.caption) << "bar " << k.bar << " " << k.name;
  }
}

// A shortcut on the wrong item runs the wrong command; one used twice in a
// bar is ambiguous.
TEST(MenuBars, ShortcutsAreExactlyTheseAndNoneRepeats) {
  using Shortcuts = std::map<std::string, std::string>;
  // Every shortcut in each bar, keyed by item name; an item not listed here must have no shortcut.
  const std::map<int, Shortcuts> expected = {
      {1, {{"FileLoadBTD", "Cmd+O"}, {"FileSaveBTD", "Cmd+S"}, {"FileClose", "Cmd+W"}, {"FileQuit", "Cmd+Q"},
           {"EditUndo", "Cmd+Z"}, {"EditCut", "Cmd+X"}, {"EditCopy", "Cmd+C"}, {"EditPaste", "Cmd+V"},
           {"EditSelectAll", "Cmd+A"}, {"VLsEnableDragreorder", "Cmd+D"}, {"VLsEnableEditing", "Cmd+E"},
           {"FileNewStratMapWindow", "Cmd+Shift+N"}, {"HelpPreferences", "Cmd+,"},
           {"HelpMainHelp", "F1"}}},
      {2, {{"FileNewStratMapWindow", "Cmd+Shift+N"}, {"FileLoadStratMaptxt", "Cmd+O"},
           {"FileSaveStratMap", "Cmd+S"}, {"FileSaveAsStratMap", "Cmd+Shift+S"}, {"FileClose", "Cmd+W"},
           {"FileQuit", "Cmd+Q"}, {"EditUndo", "Cmd+Z"}, {"EditCut", "Cmd+X"}, {"EditCopy", "Cmd+C"},
           {"EditPaste", "Cmd+V"}, {"EditSelectAll", "Cmd+A"}, {"EditDeselectAll", "Cmd+Shift+A"},
           {"MapsEnableDragReorder", "Cmd+D"}, {"MapsEnableEditing", "Cmd+E"}, {"HelpPreferences", "Cmd+,"},
           {"HelpMainHelp", "F1"}}},
      {3, {{"FileClose", "Cmd+W"}, {"FileQuit", "Cmd+Q"}, {"EditUndo", "Cmd+Z"}, {"EditCut", "Cmd+X"},
           {"EditCopy", "Cmd+C"}, {"EditPaste", "Cmd+V"}, {"EditSelectAll3", "Cmd+A"},
           {"EditDeselectAll3", "Cmd+Shift+A"}, {"HelpPreferences", "Cmd+,"},
           {"HelpMainHelp", "F1"}}},
  };
  Bars bars;
  for (const auto& [n, want] : expected) {
    Shortcuts got;
    std::set<std::string> used;
    for (MenuItem* m : allItems(bars.get(n))) {
      // Items without a shortcut are skipped, so got holds only the items that have one.
      if (m->shortcut().empty()) continue;
      got[m->name()] = m->shortcut();
      // used spans the whole bar, so the same shortcut on two items fails even when they are in
      // different menus.
      EXPECT_TRUE(used.insert(m->shortcut()).second) << "bar " << n << " repeats " << m->shortcut();
    }
    // An exact map match catches a missing shortcut, an extra one, and one moved to another item.
    EXPECT_EQ(got, want) << "bar " << n;
  }
}
