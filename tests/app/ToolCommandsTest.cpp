// The tools reachable from the menus run when their items are chosen: the
// archive tools from a StratMap window's File menu, the BTD folder
// conversion from the BTD window's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppTestFixture.h"
#include "btdwindow/WindowBTDEdit.h"
#include "menus/MenuBar2.h"
#include "menus/MenuModel.h"
#include "platform/Application.h"
#include "stratmapwindow/WindowStratMap.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using platform::Application;
using test::AppTest;

// Each archive tool, chosen in a StratMap window, must be enabled and show exactly one dialog with
// its own title; the scripted cancel stops it before any message.
TEST_F(AppTest, ArchiveToolsRunFromTheStratMapWindowsFileMenu) {
  app->deliverOpenEvent();
  WindowStratMap* window = app->CreateNewWindowStratMap(std::nullopt);
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* item;
    const char* firstDialogTitle;
  };
  const Case cases[] = {
      {"FileToolPixExtract", "Select a CCImages.pix-file for Input"},
      {"FileToolPixRebuild", "Select WaR/TLD/LSA-CCImages.pix-Folder for Input"},
      {"FileToolGDGExtract", "Select a WaR/TLD/LSA *.GDG file for Input"},
      {"FileToolGDGRebuild", "Select WaR/TLD/LSA-GDG-Folder for Input"},
  };
  for (const Case& c : cases) {
    // A fresh scripted UI for each case, so that the dialogs and messages counted belong to this
    // item alone.
    test::ScopedScriptedUi ui;
    ui.pathAnswers = {std::nullopt};  // the user cancels the first dialog
    MenuItem* item = MenuBar2::instance().find(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    // The enable pass sets the item's state, so it runs before the check.
    Application::enableMenuItems(window, MenuBar2::instance());
    EXPECT_TRUE(item->enabled()) << c.item;
    EXPECT_TRUE(Application::dispatchMenuItem(window, *item)) << c.item;
    ASSERT_EQ(ui.dialogs.size(), 1u) << c.item;
    EXPECT_EQ(ui.dialogs[0].title, c.firstDialogTitle);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// The BTD conversion item, chosen in the BTD window, shows one folder dialog with its title,
// prompt and Cancel caption.
TEST_F(AppTest, FolderConversionRunsFromTheBTDWindowsFileMenu) {
  app->deliverOpenEvent();
  WindowBTDEdit& window = WindowBTDEdit::instance();
  test::ScopedScriptedUi ui;
  // One answer, a cancel, for the folder dialog.
  ui.pathAnswers = {std::nullopt};
  MenuItem* item = bar.find("FolderConvertBTDCC4toCCWaR");
  ASSERT_NE(item, nullptr);
  Application::enableMenuItems(&window, bar);
  EXPECT_TRUE(item->enabled());
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *item));
  // Exactly one folder dialog: the cancel ended the conversion before any further dialog.
  ASSERT_EQ(ui.dialogKinds, (std::vector<std::string>{"folder"}));
  EXPECT_EQ(ui.dialogs[0].title, "Select Input Folder for BTD-Conversion");
  EXPECT_EQ(ui.dialogs[0].prompt, "Select a folder containing the CC-BTD input-files");
  EXPECT_EQ(ui.dialogs[0].cancelCaption, "Cancel");
}
