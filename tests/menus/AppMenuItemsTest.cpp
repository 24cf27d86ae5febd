/*
 * Checks the functions that grow the menu arrays at run time, and the accessors that look up array
 * elements and the Close item. The first two tests use private MenuBar1 instances, so they start
 * with element 0 alone. The last test works on the shared instance, which may already have grown,
 * and so measures from its current length.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/AppMenuItems.h"

using namespace torvek;

namespace {
// Finds item among holder's direct children by pointer and returns its position; returns the child
// count when item is not a child.
size_t positionIn(const MenuItem& holder, const MenuItem* item) {
  for (size_t i = 0; i < holder.children().size(); ++i) {
    if (holder.children()[i].get() == item) return i;
  }
  return holder.children().size();
}
}  // namespace

TEST(AppMenuItems, NewWindowEntriesFollowTheLastWithTheNextIndex) {
  MenuBar1 bar;
  MenuItem* windows = bar.find("ShowWindowsMenu");
  MenuItem* first = bar.find("ShowStratmap", 0);
  ASSERT_NE(first, nullptr);

  // The new element gets the next index, 1, goes into the Windows menu, and starts with no text,
  // shortcut or tag.
  MenuItem* second = createShowStratmapElement(bar);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "ShowStratmap");
  EXPECT_EQ(second->index(), 1);
  EXPECT_EQ(second->text(), "");
  EXPECT_EQ(second->shortcut(), "");
  EXPECT_TRUE(second->autoEnable());
  EXPECT_TRUE(second->visible());
  EXPECT_FALSE(second->tag().has_value());
  EXPECT_EQ(second->parent(), windows);
  // Element 0 was the last child before the call, so the new element must sit directly after it.
  EXPECT_EQ(positionIn(*windows, second), positionIn(*windows, first) + 1);
  EXPECT_EQ(bar.find("ShowStratmap", 1), second);
  EXPECT_EQ(bar.find("ShowStratmap", 2), nullptr);

  // A closed window's entry is hidden, not removed: it keeps its index and
  // the next new entry still goes to the end.
  second->setTag(42);
  // A hidden, tagged element must not make the next call reuse index 1 or insert before it.
  second->setVisible(false);
  MenuItem* third = createShowStratmapElement(bar);
  EXPECT_EQ(third->index(), 2);
  EXPECT_TRUE(third->visible());
  EXPECT_EQ(positionIn(*windows, third), positionIn(*windows, second) + 1);
  EXPECT_EQ(bar.find("ShowStratmap", 1), second);
  EXPECT_FALSE(second->visible());
  // arrayElements lists the elements in index order, hidden ones included.
  EXPECT_EQ(bar.arrayElements("ShowStratmap"), (std::vector<MenuItem*>{first, second, third}));
  EXPECT_EQ(windows->children().back().get(), third);
}

TEST(AppMenuItems, NewRecentInstallationsReadNoneInTheirSubmenu) {
  MenuBar1 bar;
  MenuItem* submenu = bar.find("FileRecentlySelectedCCinstallations");
  MenuItem* first = bar.find("MenuRecentInstallation", 0);
  first->setText("/games/cc5/Maps");

  MenuItem* added = nullptr;
  // Each pass adds element i as the submenu's last child, captioned none.
  for (int32_t i = 1; i <= 3; ++i) {
    added = createMenuRecentInstallationElement(bar);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->index(), i);
    EXPECT_EQ(added->text(), "none");
    EXPECT_EQ(added->shortcut(), "");
    EXPECT_TRUE(added->visible());
    EXPECT_EQ(added->parent(), submenu);
    EXPECT_EQ(submenu->children().back().get(), added);
    EXPECT_EQ(bar.find("MenuRecentInstallation", i), added);
  }
  // Element 0 plus the three added.
  EXPECT_EQ(submenu->children().size(), 4u);
  EXPECT_EQ(first->text(), "/games/cc5/Maps");
  // Growing one array leaves the other alone.
  EXPECT_EQ(bar.arrayElements("ShowStratmap").size(), 1u);
}

// The accessors work on the application's one bar, which other code may
// already have grown, so these checks go from its current length.
TEST(AppMenuItems, AccessorsFindItemsOfTheApplicationBar) {
  MenuBar1& app = MenuBar1::instance();
  EXPECT_EQ(ShowStratmap(0), app.find("ShowStratmap", 0));
  EXPECT_EQ(MenuRecentInstallation(0), app.find("MenuRecentInstallation", 0));
  // A negative index finds nothing.
  EXPECT_EQ(ShowStratmap(-1), nullptr);
  EXPECT_EQ(MenuRecentInstallation(-1), nullptr);

  const auto n = static_cast<int32_t>(app.arrayElements("ShowStratmap").size());
  EXPECT_EQ(ShowStratmap(n), nullptr);
  // The no-argument form grows the shared bar, so the accessor reaches the new element.
  MenuItem* made = createShowStratmapElement();
  EXPECT_EQ(made->index(), n);
  EXPECT_EQ(ShowStratmap(n), made);

  const auto m = static_cast<int32_t>(app.arrayElements("MenuRecentInstallation").size());
  EXPECT_EQ(MenuRecentInstallation(m), nullptr);
  MenuItem* recent = createMenuRecentInstallationElement();
  EXPECT_EQ(recent->index(), m);
  EXPECT_EQ(MenuRecentInstallation(m), recent);

  // The windows that show the application bar reach the same Close item.
  EXPECT_EQ(&FileClose(), app.find("FileClose"));
  // FileClose reaches the shared bar's item in FileMenu, captioned Close.
  EXPECT_EQ(FileClose().text(), "Close");
  EXPECT_EQ(FileClose().parent()->name(), "FileMenu");
}
