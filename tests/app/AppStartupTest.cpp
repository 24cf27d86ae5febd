/*
 * Start-up and quit of the application, driven through the AppTest fixture. A test writes or
 * spoils the preferences file first, since its settings are read when deliverOpenEvent runs, and
 * then checks the windows, menus and settings that result. quit() writes the preferences file,
 * which the tests read back one key's line at a time with entryLine. ScopedScriptedUi collects the
 * messages the program shows, so a test can check their words and that each comes once.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QMenuBar>

#include "AppTestFixture.h"
#include "btdwindow/WindowBTDEdit.h"
#include "core/PreferencesFile.h"
#include "helpwindows/WindowAbout.h"
#include "menus/MenuBar2.h"
#include "helpwindows/WindowHelp.h"
#include "platform/Controls.h"
#include "platform/MenuBarView.h"
#include "prefswindow/WindowPreferences.h"
#include "stratmapwindow/WindowStratMap.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using platform::Window;
using test::AppTest;
using test::entryLine;

// With no preferences file, the BTD window opens with the default bounds 50, 50, 640 x 420, and
// neither a Preferences nor a StratMap window exists.
TEST_F(AppTest, FirstStartShowsTheBTDWindowAndBuildsNoPreferencesWindow) {
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  EXPECT_FALSE(btd.isOpened());  // its open handling waits for the open event
  app->deliverOpenEvent();
  EXPECT_TRUE(btd.isOpened());
  EXPECT_TRUE(btd.isVisible());
  EXPECT_EQ(btd.menuBarModel(), &bar);
  EXPECT_EQ(btd.windowLeft(), 50);
  EXPECT_EQ(btd.windowTop(), 50);
  EXPECT_EQ(btd.windowWidth(), 640);
  EXPECT_EQ(btd.windowHeight(), 420);
  EXPECT_EQ(Window::findOpen<WindowPreferences>(), nullptr);
  EXPECT_EQ(Window::findOpen<WindowStratMap>(), nullptr);
  // The flag that marks start-up in progress is cleared once the open event has been handled.
  EXPECT_FALSE(appSettings().gWeAreOpeningApplication);
  // With no installation in the recent list, its first item reads "none".
  EXPECT_EQ(bar.find("MenuRecentInstallation", 0)->text(), "none");
}

TEST_F(AppTest, TheBTDWindowKeepsItsOpeningLayoutAndLaysOutTheUsersFirstResize) {
  // Set before the open event, this width is the one the opening layout keeps.
  appSettings().gBTDWindowListWidthRight = 185;
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  app->deliverOpenEvent();
  // Showing the window delivered its first resize: the stored right-hand
  // width of the opening layout stands (the automatic width would be 195).
  EXPECT_FALSE(appSettings().gWeAreAwaitingFirstResizeEventBTD);
  auto* group = platform::control<QWidget>(&btd, "GroupBoxVL");
  EXPECT_EQ(group->width(), 185);
  // The user's first resize is laid out: the automatic width for 700.
  btd.setWindowSize(700, 480);
  // Integer division: 700 / 3 + 5 = 233 + 5 = 238, and the box sits 5 from the right edge, at 700
  // - 238 - 5 = 457.
  EXPECT_EQ(group->width(), 700 / 3 + 5);
  EXPECT_EQ(group->x(), 700 - group->width() - 5);
}

TEST_F(AppTest, QuitWritesTheGeometryTheWindowsHadWhenTheyClosed) {
  // Written before the open event, so that this preferences-window place, 222, 111, is what
  // start-up reads.
  Settings stored;
  stored.InitProperties();
  stored.gPrefWindowLeft = 222;
  stored.gPrefWindowTop = 111;
  ASSERT_TRUE(WritePreferencesFileAsPList(stored));
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  app->deliverOpenEvent();
  btd.setWindowBounds(120, 130, 700, 500);
  EXPECT_TRUE(app->quit());
  const std::string file = test::readFile(preferencesPath());
  ASSERT_FALSE(file.empty());
  // entryLine returns the whole line of the key, so each value must be written on the same line as
  // its key.
  EXPECT_NE(entryLine(file, "WindowKLMX0").find("<integer>120</integer>"), std::string::npos);
  EXPECT_NE(entryLine(file, "WindowKLMY0").find("<integer>130</integer>"), std::string::npos);
  EXPECT_NE(entryLine(file, "WindowKLMWidth").find("<integer>700</integer>"), std::string::npos);
  EXPECT_NE(entryLine(file, "WindowKLMHeight").find("<integer>500</integer>"), std::string::npos);
  // The preferences window, never built, keeps its place.
  EXPECT_NE(entryLine(file, "WindowPrefX0").find("<integer>222</integer>"), std::string::npos);
  EXPECT_NE(entryLine(file, "WindowPrefY0").find("<integer>111</integer>"), std::string::npos);
}

TEST_F(AppTest, APreferencesFileThatCannotBeReadIsToldOnceKeptAsideAndWrittenAnewAtQuit) {
  // Readable by its mode, so that what refuses it is its kind, whoever runs
  // the test: a FIFO that the user may not read is told by its permission,
  // as any file is.
  ASSERT_EQ(::mkfifo(preferencesPath().c_str(), 0600), 0);
  // Declared before the open event, so that the start-up message is collected in ui.messages.
  test::ScopedScriptedUi ui;
  app->deliverOpenEvent();
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file cannot be opened.\n\n'" + preferencesPath() +
                                                  "': Not a regular file\n\nThe default settings are used. The "
                                                  "file is kept as '" + preferencesPath() + ".unreadable'."});
  EXPECT_EQ(Window::findOpen<WindowPreferences>(), nullptr);
  EXPECT_TRUE(app->quit());
  // Quit shows no second message: the one from start-up is still the only one.
  EXPECT_EQ(ui.messages.size(), 1u);
  struct stat st {};
  ASSERT_EQ(::lstat(preferencesPath().c_str(), &st), 0);
  // The exact mode is checked: the new file is a regular file with permission bits 0600, not the
  // FIFO.
  EXPECT_EQ(st.st_mode, S_IFREG | 0600);
  EXPECT_FALSE(entryLine(test::readFile(preferencesPath()), "WindowKLMX0").empty());
  ASSERT_EQ(::lstat((preferencesPath() + ".unreadable").c_str(), &st), 0);
  // The FIFO itself was moved aside under the .unreadable name, not removed.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(AppTest, AReadOnlyPreferencesFileIsToldOnceAtStartAndLeftAsItIsAtQuit) {
  Settings stored;
  stored.InitProperties();
  stored.gBTDWindowLeft = 210;
  ASSERT_TRUE(WritePreferencesFileAsPList(stored));
  const std::string before = test::readFile(preferencesPath());
  ASSERT_EQ(::chmod(preferencesPath().c_str(), 0400), 0);
  test::ScopedScriptedUi ui;
  app->deliverOpenEvent();
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file is not rewritten at quit.\n\n'" +
                                                  preferencesPath() +
                                                  "': Read-only file\n\nChanges to the settings are not kept."});
  EXPECT_EQ(WindowBTDEdit::instance().windowLeft(), 210);
  WindowBTDEdit::instance().setWindowBounds(120, 130, 700, 500);
  EXPECT_TRUE(app->quit());
  EXPECT_EQ(ui.messages.size(), 1u);
  struct stat st {};
  ASSERT_EQ(::lstat(preferencesPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode, S_IFREG | 0400);
  // Quit leaves the file byte for byte as it was, although the window moved.
  EXPECT_EQ(test::readFile(preferencesPath()), before);
}

TEST_F(AppTest, StartingWithStratMapHidesTheBTDWindow) {
  Settings stored;
  stored.InitProperties();
  // This flag makes start-up open a StratMap window and leave the BTD window opened but hidden.
  stored.gMainStartWithStratMap = true;
  stored.gBTDWindowLeft = 210;
  ASSERT_TRUE(WritePreferencesFileAsPList(stored));

  WindowBTDEdit& btd = WindowBTDEdit::instance();
  app->deliverOpenEvent();
  EXPECT_TRUE(btd.isOpened());
  EXPECT_FALSE(btd.isVisible());
  auto* stratMap = Window::findOpen<WindowStratMap>();
  ASSERT_NE(stratMap, nullptr);
  EXPECT_TRUE(stratMap->isVisible());
  EXPECT_EQ(appSettings().gStratMapWindowCount, 1);
  // The Windows menu entry of the new window holds the file name and the window's number, 1.
  EXPECT_EQ(bar.find("ShowStratmap", 0)->text(), "StratMap.txt   #1");

  // "BTD Editing window" in the StratMap window's Windows menu shows it again.
  MenuBarModel* stratBar = stratMap->menuBarModel();
  ASSERT_NE(stratBar, nullptr);
  // Chosen through the StratMap window's own view and bar; the BTD window comes back at its stored
  // left, 210.
  EXPECT_TRUE(stratMap->menuBarView()->choose(stratBar->find("ShowWindowsBTDEditing")));
  EXPECT_TRUE(btd.isVisible());
  EXPECT_EQ(btd.windowLeft(), 210);
}

TEST_F(AppTest, ApplicationCommandsRunFromTheirMenuItems) {
  WindowBTDEdit& btd = WindowBTDEdit::instance();
  app->deliverOpenEvent();
  platform::MenuBarView* view = btd.menuBarView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Window::findOpen<WindowPreferences>(), nullptr);  // built when first asked for

  EXPECT_TRUE(view->choose(bar.find("FileAbout")));
  auto* about = Window::findOpen<WindowAbout>();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(view->choose(bar.find("FileAbout")));
  EXPECT_EQ(Window::findOpen<WindowAbout>(), about);  // the same single window

  EXPECT_TRUE(view->choose(bar.find("HelpMainHelp")));
  auto* help = Window::findOpen<WindowHelp>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(appSettings().gWindowHelpIsVisible);

  EXPECT_TRUE(view->choose(bar.find("HelpPreferences")));
  auto* prefs = Window::findOpen<WindowPreferences>();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->isVisible());
  EXPECT_TRUE(view->choose(bar.find("HelpPreferences")));
  EXPECT_EQ(Window::findOpen<WindowPreferences>(), prefs);  // the same single window

  // "BTD Editing window" stands in the other bars; the application answers it.
  btd.hideWindow();
  // With a null window, the item taken from MenuBar2 still reaches a handler, which shows the
  // hidden BTD window.
  EXPECT_TRUE(platform::Application::dispatchMenuItem(nullptr, *MenuBar2::instance().find("ShowWindowsBTDEditing")));
  EXPECT_TRUE(btd.isVisible());
  // Items no handler answers stay disabled in the BTD window's bar.
  platform::Application::enableMenuItems(&btd, bar);
  EXPECT_FALSE(bar.find("EditUndo")->enabled());
  EXPECT_TRUE(bar.find("FileAbout")->enabled());
  EXPECT_TRUE(bar.find("FileQuit")->enabled());
}

TEST_F(AppTest, EachMenuOfTheBarsOpensWithItsOwnAltLetter) {
  app->deliverOpenEvent();
  auto titles = [](Window& w) {
    QStringList out;
    for (QAction* a : w.menuBar()->actions()) out << a->text();
    return out;
  };
  // Each letter after '&' differs within a bar: V is taken by View, so VLs uses L.
  EXPECT_EQ(titles(WindowBTDEdit::instance()),
            (QStringList{"&File", "&Edit", "&View", "&Maps", "V&Ls", "&Windows", "&Help"}));
  WindowStratMap* stratMap = app->CreateNewWindowStratMap(std::nullopt);
  ASSERT_NE(stratMap, nullptr);
  EXPECT_EQ(titles(*stratMap), (QStringList{"&File", "&Edit", "&View", "&Maps", "&Windows", "&Help"}));
  // The captions themselves are the command keys and stay as they are.
  EXPECT_EQ(bar.find("VLsMenu")->text(), "VLs");
}
