#include <gtest/gtest.h>

#include <QAction>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "btdwindow/WindowBTDEdit.h"
#include "menus/MenuModel.h"
#include "platform/MenuBarView.h"
#include "stratmapwindow/WindowStratMap.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using platform::Window;
using test::AppTest;

namespace {

// The visible texts of the recent-installations array, in index order.
std::vector<std::string> visibleRecent(MenuBar1& bar) {
  std::vector<std::string> out;
  for (MenuItem* item : bar.arrayElements("MenuRecentInstallation"))
    if (item->visible()) out.push_back(item->text());
  return out;
}

int elementCount(MenuBar1& bar, const char* name) { return static_cast<int>(bar.arrayElements(name).size()); }

}  // namespace

TEST_F(AppTest, RecentInstallationsMenuFollowsTheList) {
  Settings& s = appSettings();
  app->PopulateMenuRecentInstallations();
  EXPECT_EQ(visibleRecent(bar), (std::vector<std::string>{"none"}));
  EXPECT_EQ(s.gRecentOpenedMenuItemsCount, 1);

  for (const char* p : {"/cc/a/Maps", "/cc/b/Maps", "/cc/c/Maps"}) s.AddToRecentInstallation(p);
  app->PopulateMenuRecentInstallations();
  EXPECT_EQ(visibleRecent(bar),
            (std::vector<std::string>{"/cc/c/Maps", "/cc/b/Maps", "/cc/a/Maps", "-", "clear this menu"}));
  EXPECT_EQ(s.gRecentOpenedMenuItemsCount, 5);
  EXPECT_TRUE(bar.find("MenuRecentInstallation", 3)->isSeparator());

  // One path: the items above are hidden, not removed.
  app->ClearOpenRecentMenu();
  EXPECT_EQ(s.gRecentOpenedCount, 0);
  EXPECT_EQ(visibleRecent(bar), (std::vector<std::string>{"none"}));
  s.AddToRecentInstallation("/cc/d/Maps");
  EXPECT_EQ(s.gRecentOpenedCount, 1);
  app->PopulateMenuRecentInstallations();
  EXPECT_EQ(visibleRecent(bar), (std::vector<std::string>{"/cc/d/Maps", "-", "clear this menu"}));
  EXPECT_EQ(elementCount(bar, "MenuRecentInstallation"), 5);

  // Growing reuses the hidden items and creates only what is missing.
  for (int i = 0; i < 5; ++i) s.AddToRecentInstallation("/cc/x" + std::to_string(i));
  app->PopulateMenuRecentInstallations();
  EXPECT_EQ(visibleRecent(bar).size(), 8u);
  EXPECT_EQ(s.gRecentOpenedMenuItemsCount, 8);
  EXPECT_EQ(elementCount(bar, "MenuRecentInstallation"), 8);
}

TEST_F(AppTest, AFullRecentListGivesTwelveItemsAtMost) {
  Settings& s = appSettings();
  for (int i = 0; i < 14; ++i) s.AddToRecentInstallation("/games/cc" + std::to_string(i) + "/Maps");
  EXPECT_EQ(s.gRecentOpenedCount, 14);  // counts every new path; the list keeps ten
  app->PopulateMenuRecentInstallations();
  app->PopulateMenuRecentInstallations();
  const auto items = visibleRecent(bar);
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items.front(), "/games/cc13/Maps");
  EXPECT_EQ(items[9], "/games/cc4/Maps");
  EXPECT_EQ(items[10], "-");
  EXPECT_EQ(items[11], "clear this menu");
  EXPECT_EQ(s.gRecentOpenedMenuItemsCount, 12);
  EXPECT_EQ(elementCount(bar, "MenuRecentInstallation"), 12);
}

TEST_F(AppTest, RecentPathsShowLiterallyInTheMenu) {
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  app->deliverOpenEvent();
  appSettings().AddToRecentInstallation("/home/me/Tom & Jerry/Maps");
  app->PopulateMenuRecentInstallations();
  QAction* action = btd.menuBarView()->actionFor(bar.find("MenuRecentInstallation", 0));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text().toStdString(), "/home/me/Tom && Jerry/Maps");  // "&" is no mnemonic
}

TEST_F(AppTest, StratMapWindowsTakeTheLowestFreeNumber) {
  app->deliverOpenEvent();
  Settings& s = appSettings();
  WindowStratMap* w1 = app->CreateNewWindowStratMap(std::nullopt);
  ASSERT_NE(w1, nullptr);
  EXPECT_EQ(w1->thisWindowCallingMenuItem, bar.find("ShowStratmap", 0));
  EXPECT_EQ(bar.find("ShowStratmap", 0)->text(), "StratMap.txt   #1");
  EXPECT_EQ(s.gStratMapWindowCount, 1);
  WindowStratMap* w2 = app->CreateNewWindowStratMap(std::nullopt);
  WindowStratMap* w3 = app->CreateNewWindowStratMap(std::nullopt);
  EXPECT_EQ(bar.find("ShowStratmap", 2)->text(), "StratMap.txt   #3");
  EXPECT_EQ(s.gStratMapWindowCount, 3);

  // Closing number 2 frees its entry; the next window takes it, nothing is created.
  w2->closeWindow();
  EXPECT_FALSE(bar.find("ShowStratmap", 1)->visible());
  EXPECT_EQ(s.gStratMapWindowCount, 2);
  WindowStratMap* again = app->CreateNewWindowStratMap(std::nullopt);
  EXPECT_EQ(again->thisWindowCallingMenuItem, bar.find("ShowStratmap", 1));
  EXPECT_EQ(bar.find("ShowStratmap", 1)->text(), "StratMap.txt   #2");
  EXPECT_EQ(elementCount(bar, "ShowStratmap"), 3);

  // A fourth open window makes the array grow.
  WindowStratMap* w4 = app->CreateNewWindowStratMap(std::nullopt);
  EXPECT_EQ(w4->thisWindowCallingMenuItem, bar.find("ShowStratmap", 3));
  EXPECT_EQ(bar.find("ShowStratmap", 3)->text(), "StratMap.txt   #4");
  EXPECT_EQ(s.gStratMapWindowCount, 4);

  // Number 1 closes: the next window is number 1 again.
  w1->closeWindow();
  WindowStratMap* first = app->CreateNewWindowStratMap(std::nullopt);
  EXPECT_EQ(first->thisWindowCallingMenuItem, bar.find("ShowStratmap", 0));
  EXPECT_EQ(s.gStratMapWindowCount, 4);
  (void)w3;
}

TEST_F(AppTest, WindowsMenuEntryBringsItsWindowToTheFront) {
  app->deliverOpenEvent();
  WindowStratMap* a = app->CreateNewWindowStratMap(std::nullopt);
  WindowStratMap* b = app->CreateNewWindowStratMap(std::nullopt);
  QCoreApplication::processEvents();  // activations arrive from the window system
  ASSERT_EQ(Window::openWindows().front(), b);
  EXPECT_TRUE(app->_ShowStratmap_Action(0));
  QCoreApplication::processEvents();
  EXPECT_EQ(Window::openWindows().front(), a);
  // A freed entry (its window closed) shows nothing and still counts as handled.
  b->closeWindow();
  MenuItem* freed = bar.find("ShowStratmap", 1);
  EXPECT_FALSE(freed->tag().has_value());
  EXPECT_EQ(App::stratMapWindowOf(*freed), nullptr);
  EXPECT_TRUE(app->_ShowStratmap_Action(1));
  EXPECT_TRUE(app->_ShowStratmap_Action(42));  // no such entry
  // An entry whose tag holds anything but a StratMap window counts as free.
  freed->setTag(std::string("not a window"));
  EXPECT_TRUE(app->_ShowStratmap_Action(1));
  EXPECT_EQ(Window::openWindows().front(), a);
}

TEST_F(AppTest, StratMapWindowForAFolder) {
  app->deliverOpenEvent();
  test::ScopedScriptedUi ui;
  Settings& s = appSettings();
  const size_t windowsBefore = Window::openWindows().size();

  // A plain file, a missing path: nothing at all happens.
  test::writeFile(config.file("plain.txt"), "x");
  EXPECT_EQ(app->CreateNewWindowStratMap(config.file("plain.txt")), nullptr);
  EXPECT_EQ(app->CreateNewWindowStratMap(config.file("missing")), nullptr);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Window::openWindows().size(), windowsBefore);

  // A folder without StratMap.txt: the loader says so, the window closes again.
  EXPECT_EQ(app->CreateNewWindowStratMap(config.path()), nullptr);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"File not found: 'StratMap.txt'."}));
  EXPECT_EQ(Window::findOpen<WindowStratMap>(), nullptr);
  EXPECT_EQ(s.gStratMapWindowCount, 0);
  EXPECT_TRUE(bar.find("ShowStratmap", 0)->text().empty());

  // With the file the window stays and gets its entry.
  test::writeFile(config.file("StratMap.txt"), "0\r\n");
  WindowStratMap* w = app->CreateNewWindowStratMap(config.path());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(s.gStratMapWindowCount, 1);
  EXPECT_EQ(w->thisWindowCallingMenuItem, bar.find("ShowStratmap", 0));
  EXPECT_EQ(s.gRecentStratmaps[0], config.file("StratMap.txt"));
}

TEST_F(AppTest, NewStratMapWindowsCascade) {
  app->deliverOpenEvent();
  const int left = appSettings().gSMWindowLeft;
  const int top = appSettings().gSMWindowTop;
  std::vector<WindowStratMap*> windows;
  for (int i = 0; i < 3; ++i) windows.push_back(app->CreateNewWindowStratMap(std::nullopt));
  constexpr int step = platform::Window::kCascadeStep;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(windows[size_t(i)], nullptr);
    EXPECT_TRUE(windows[size_t(i)]->isVisible());
    EXPECT_EQ(windows[size_t(i)]->windowLeft(), left + i * step) << i;
    EXPECT_EQ(windows[size_t(i)]->windowTop(), top + i * step) << i;
  }
  // A closed window's place is free again for the next one (the closing
  // window left its place in the settings).
  windows[1]->closeWindow();
  WindowStratMap* next = app->CreateNewWindowStratMap(std::nullopt);
  EXPECT_EQ(next->windowLeft(), left + step);
  EXPECT_EQ(next->windowTop(), top + step);
  // Where the settings put it lies taken: the next one steps on.
  windows[1] = app->CreateNewWindowStratMap(std::nullopt);
  EXPECT_EQ(windows[1]->windowLeft(), left + 3 * step);
}
