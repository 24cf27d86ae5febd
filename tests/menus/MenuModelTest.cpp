/*
 * Checks two behaviours of MenuBarModel: array elements, which are items sharing one name and told
 * apart by index, and listeners. Each new element is placed right after the last one. Listeners
 * hear changes to items at any depth of nested menus.
 */
#include <gtest/gtest.h>

#include "menus/MenuModel.h"

using namespace torvek;

namespace {
// Builds an owned item, as append and installArrayElement take theirs by unique_ptr.
std::unique_ptr<MenuItem> item(const std::string& name, const std::string& text) {
  return std::make_unique<MenuItem>(name, text);
}
}  // namespace

TEST(MenuModel, ArrayElementsAreAppendedAfterTheLastWithTheNextIndex) {
  MenuBarModel bar;
  MenuItem* windows = bar.addMenu("ShowWindowsMenu", "Windows");
  windows->append(item("FileNewStratMapWindow", "New"));
  windows->append(item("UntitledSeparator0", "-"));
  MenuItem* first = windows->append(item("ShowStratmap", ""));
  // Index 0 makes this item the first element of the ShowStratmap array that installArrayElement
  // extends below.
  first->setIndex(0);
  windows->append(item("Trailing", "after the array"));

  EXPECT_EQ(bar.find("ShowStratmap", 0), first);
  EXPECT_EQ(bar.find("ShowStratmap", 1), nullptr);
  EXPECT_TRUE(windows->children()[1]->isSeparator());

  auto fresh = item("ShowStratmap", "");
  fresh->setVisible(false);
  // The hidden flag given here does not survive: the installed element comes back visible.
  MenuItem* second = bar.installArrayElement(std::move(fresh));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index(), 1);
  EXPECT_TRUE(second->visible());
  EXPECT_EQ(bar.find("ShowStratmap", 1), second);
  // The children are New, the separator, element 0 and Trailing, so the new element goes in at
  // position 3, ahead of Trailing.
  EXPECT_EQ(windows->children()[3].get(), second);  // right below element 0
  EXPECT_EQ(bar.arrayElements("ShowStratmap"), (std::vector<MenuItem*>{first, second}));
  // No element 0 has that name, so nothing is installed and null is returned.
  EXPECT_EQ(bar.installArrayElement(item("NoSuchArray", "")), nullptr);
}

TEST(MenuModel, ListenersHearChangesOfAnyItem) {
  MenuBarModel bar;
  MenuItem* file = bar.addMenu("FileMenu", "File");
  MenuItem* sub = file->append(item("FileConversion", "Conversion"));
  MenuItem* deep = sub->append(item("Deep", "x"));
  int items = 0, structure = 0;
  // Counts ItemChanged notices apart from every other kind.
  const int id = bar.addListener([&](MenuBarModel::Change c, MenuItem*) {
    (c == MenuBarModel::Change::ItemChanged ? items : structure)++;
  });
  deep->setText("y");
  deep->setText("y");  // no change, no notice
  deep->setEnabled(false);
  sub->append(item("More", "z"));
  // The text change and the enabled change make 2; the repeated setText makes none.
  EXPECT_EQ(items, 2);
  EXPECT_EQ(structure, 1);
  EXPECT_EQ(bar.find("Deep"), deep);
  // Once removed, the listener hears nothing more, so items stays 2.
  bar.removeListener(id);
  deep->setVisible(false);
  EXPECT_EQ(items, 2);
}
