// Every window of the program binds its menu handlers only to names its menu
// bar holds, and the application only to names of the program's bars; a
// handler bound to a misspelt name would otherwise never run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "AppTestFixture.h"
#include "btdwindow/WindowBTDEdit.h"
#include "btdwindow/WindowEditText.h"
#include "btdwindow/WindowVLEdit.h"
#include "dialogs/WindowAskForMapType.h"
#include "dialogs/WindowProgress.h"
#include "dialogs/WindowYesNoCancel.h"
#include "dialogs/WindowYesNoUnsavedChanges.h"
#include "helpwindows/WindowAbout.h"
#include "helpwindows/WindowHelp.h"
#include "prefswindow/WindowPreferences.h"
#include "menus/MenuBar2.h"
#include "stratmapwindow/WindowStratMap.h"
#include "stratmapwindow/WindowStratMapBindings.h"

using namespace torvek;
using platform::Window;
using test::AppTest;

namespace {

// Each bound name stands in the window's bar; a window without a bar binds
// nothing.
void expectBindingsInBar(Window& window, const char* which) {
  const auto names = window.menuHandlers().names();
  MenuBarModel* bar = window.menuBarModel();
  if (!bar) {
    EXPECT_TRUE(names.empty()) << which;
    return;
  }
  for (const std::string& name : names) EXPECT_NE(bar->find(name), nullptr) << which << ": " << name;
}

}  // namespace

TEST_F(AppTest, EveryWindowBindsOnlyNamesOfItsMenuBar) {
  struct Case {
    const char* which;
    std::function<Window*()> make;
    bool bindsSomething;
  };
  const Case cases[] = {
      {"WindowBTDEdit", [] { return &WindowBTDEdit::instance(); }, true},
      {"WindowEditText", [] { return new WindowEditText(); }, true},
      {"WindowVLEdit", [] { return new WindowVLEdit(); }, false},
      {"WindowStratMap", [] { return new WindowStratMap(); }, true},
      {"WindowHelp", [] { return new WindowHelp(); }, true},
      {"WindowPreferences", [] { return new WindowPreferences(); }, true},
      {"WindowAbout", [] { return new WindowAbout(); }, true},
      {"WindowYesNoCancel", [] { return new WindowYesNoCancel(); }, false},
      {"WindowYesNoUnsavedChanges", [] { return new WindowYesNoUnsavedChanges(); }, false},
      {"WindowAskForMapType", [] { return new WindowAskForMapType(); }, false},
      {"WindowProgress", [] { return new WindowProgress(); }, false},
  };
  for (const Case& c : cases) {
    Window* window = nullptr;
    ASSERT_NO_THROW(window = c.make()) << c.which;
    expectBindingsInBar(*window, c.which);
    EXPECT_EQ(!window->menuHandlers().names().empty(), c.bindsSomething) << c.which;
  }
}

// The BTD window answers the 33 commands of its menu bar that are its own;
// the bar's other items (About, Help, Quit, the Windows list) are the
// application's, and "Close" the briefing window's.
TEST_F(AppTest, TheBTDWindowBindsEachOfItsCommandsToAnItemOfItsBar) {
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  const std::vector<std::string> expected = {
      "EditClear",           "EditCopy",
      "EditCut",             "EditPaste",
      "EditSelectAll",       "EditUndo",
      "FileImportBTD",       "FileLoadBTD",
      "FileLoadStratMaptxt", "FileNewStratMapWindow",
      "FileRemoveInstallation", "FileSaveAsBTDWaR",
      "FileSaveAsBTDbinary4", "FileSaveAsBTDbinary5",
      "FileSaveBTD",         "FileSelectInstallation",
      "FolderConvertBTDCC4toCCWaR", "HelpPreferences",
      "MapsSortName",        "MapsSortNumber",
      "MenuRecentInstallation", "VLsAddNewVL",
      "VLsDecreaseFontSize", "VLsDeleteAllVLs",
      "VLsDeleteThisVL",     "VLsDeleteVLsOutofmap",
      "VLsDuplicateThisVL",  "VLsEnableDragreorder",
      "VLsEnableEditing",    "VLsIncreaseFontSize",
      "ViewDecreaseFontsize", "ViewIncreaseFontsize",
      "ViewSetwidthto900pixels",
  };
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(btd.menuHandlers().names(), sorted);
  for (const std::string& name : expected) EXPECT_NE(bar.find(name), nullptr) << name;
}

TEST_F(AppTest, TheApplicationBindsOnlyNamesOfTheProgramsBars) {
  const auto names = app->menuHandlers().names();
  EXPECT_EQ(names, (std::vector<std::string>{"FileAbout", "HelpMainHelp", "HelpPreferences", "ShowStratmap",
                                             "ShowWindowsBTDEditing"}));
  for (const std::string& name : names) EXPECT_TRUE(platform::menuBarsHold(app->menuBars(), name)) << name;
}

TEST_F(AppTest, TheStratMapWindowBindsItsTableOfSixtyOneItems) {
  const auto& table = stratMapMenuBindings();
  EXPECT_EQ(table.size(), 61u);
  std::vector<std::string> tableNames;
  for (const StratMapBinding& b : table) {
    EXPECT_NE(MenuBar2::instance().find(b.item), nullptr) << b.item;
    EXPECT_FALSE(b.handler && b.arrayHandler) << b.item;
    // Array handlers serve exactly the bar's item arrays.
    const MenuItem* item = MenuBar2::instance().find(b.item);
    if (item) {
      EXPECT_EQ(b.arrayHandler != nullptr, item->index().has_value()) << b.item;
    }
    tableNames.push_back(b.item);
  }
  std::sort(tableNames.begin(), tableNames.end());
  auto* window = new WindowStratMap();
  EXPECT_EQ(window->menuHandlers().names(), tableNames);
  // The items the window leaves to the platform and the application.
  for (const char* other : {"FileQuit", "ShowWindowsBTDEditing", "HelpMainHelp", "FileAbout"})
    EXPECT_FALSE(window->menuHandlers().has(other)) << other;
}
