/*
 * Checks how menu items reach handlers. Application::dispatchMenuItem asks the front window's
 * handlers first and passes the item on to the application's handlers when the window declines or
 * there is no window; array items hand their handler the element index.
 * Application::enableMenuItems turns each automatic item on or off by whether some handler answers
 * it, lets the platform answer Quit, and then calls the window's eventEnableMenuItems, which has
 * the last word. choose and typeShortcut run nothing for a disabled or hidden item, a dispatch
 * made while a command runs is refused, a focused text field answers edit items first, and binding
 * a name no bar holds throws UnknownMenuItem.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>
#include <vector>

#include "menus/MenuModel.h"
#include "platform/Application.h"
#include "platform/EventLoop.h"
#include "platform/MenuBarView.h"
#include "platform/Window.h"
#include "WindowTestHelpers.h"

using namespace torvek;
using platform::Application;
using platform::Window;

namespace {

// A bar with a File menu: Open (Cmd+O), Close, Quit, the item array Recent
// and a Help menu with Help.
struct TestBar : MenuBarModel {
  MenuItem* open;
  MenuItem* close;
  MenuItem* quit;
  MenuItem* recent0;
  MenuItem* help;
  MenuItem* fixed;
  // Fixed leaves automatic enabling and is switched off, so the enabling pass must keep it as set.
  // Recent is element 0 of an array. Quit has MenuItemKind::Quit, which the platform answers with
  // no handler bound.
  TestBar() {
    MenuItem* file = addMenu("FileMenu", "File");
    open = file->append(std::make_unique<MenuItem>("FileOpen", "Open"));
    open->setShortcut("Cmd+O");
    close = file->append(std::make_unique<MenuItem>("FileClose", "Close"));
    fixed = file->append(std::make_unique<MenuItem>("FileFixed", "Fixed state"));
    fixed->setAutoEnable(false);
    fixed->setEnabled(false);
    recent0 = file->append(std::make_unique<MenuItem>("Recent", "none"));
    recent0->setIndex(0);
    file->append(std::make_unique<MenuItem>("Sep", "-"));
    quit = file->append(std::make_unique<MenuItem>("FileQuit", "Quit", MenuItemKind::Quit));
    quit->setShortcut("Cmd+Q");
    MenuItem* helpMenu = addMenu("HelpMenu", "Help");
    help = helpMenu->append(std::make_unique<MenuItem>("HelpMain", "Help"));
  }
};

class TestApp : public Application {
 public:
  std::vector<std::string>* log = nullptr;
  int quitCount = 0;

 protected:
  // log stays null unless a test sets it, so closes in other tests record nothing.
  void eventClose() override {
    if (log) log->push_back("app close");
  }
};

// Runs a test's own code in the window's enabling step, which enableMenuItems and typeShortcut
// both reach.
class EnablingWindow : public Window {
 public:
  std::function<void()> enabling;

 protected:
  void eventEnableMenuItems() override {
    if (enabling) enabling();
  }
};

class MenuDispatch : public ::testing::Test {
 protected:
  // The application's handler names are checked against this default bar when bound.
  void SetUp() override { app.setDefaultMenuBar(&bar); }
  void TearDown() override { test::closeAllWindows(); }
  TestBar bar;
  // Members are destroyed in reverse order, so bar, declared first, outlives app, which holds a
  // pointer to it.
  TestApp app;
};

}  // namespace

TEST_F(MenuDispatch, FrontWindowHandlerRunsBeforeTheApplicationHandler) {
  std::vector<std::string> calls;
  app.addMenuHandler("HelpMain", [&] { calls.push_back("app"); return true; });
  auto& window = *new Window;
  window.setMenuBarModel(&bar);
  bool windowAnswers = true;
  window.addMenuHandler("HelpMain", [&] { calls.push_back("window"); return windowAnswers; });

  // The window's handler returns true, so the application's handler never runs.
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *bar.help));
  EXPECT_EQ(calls, (std::vector<std::string>{"window"}));

  // A window handler that declines passes the command on to the application.
  calls.clear();
  windowAnswers = false;
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *bar.help));
  EXPECT_EQ(calls, (std::vector<std::string>{"window", "app"}));

  // Without a front window the application answers alone.
  calls.clear();
  // With a null front window, only the application's handlers are asked.
  EXPECT_TRUE(Application::dispatchMenuItem(nullptr, *bar.help));
  EXPECT_EQ(calls, (std::vector<std::string>{"app"}));
}

TEST_F(MenuDispatch, ArrayHandlersReceiveTheElementIndex) {
  auto element = std::make_unique<MenuItem>("Recent", "second");
  // The new element becomes index 1, after recent0.
  MenuItem* recent1 = bar.installArrayElement(std::move(element));
  ASSERT_NE(recent1, nullptr);
  std::vector<int> indexes;
  app.addMenuArrayHandler("Recent", [&](int32_t i) { indexes.push_back(i); return true; });
  EXPECT_TRUE(Application::dispatchMenuItem(nullptr, *recent1));
  EXPECT_TRUE(Application::dispatchMenuItem(nullptr, *bar.recent0));
  // Each index belongs to the element, not to the dispatch order: recent1 gives 1 first, then
  // recent0 gives 0.
  EXPECT_EQ(indexes, (std::vector<int>{1, 0}));
}

TEST_F(MenuDispatch, EnablingPassDisablesItemsNothingAnswers) {
  auto& window = *new EnablingWindow;
  window.setMenuBarModel(&bar);
  window.addMenuHandler("FileOpen", [] { return true; });
  app.addMenuHandler("HelpMain", [] { return true; });
  // Close starts enabled, so the hook can see the automatic pass switch it off before the hook
  // runs.
  bar.close->setEnabled(true);
  window.enabling = [&] {
    // The window's own pass runs after automatic enabling and has the last word.
    EXPECT_FALSE(bar.close->enabled());
    bar.recent0->setEnabled(bar.recent0->text() != "none");
  };
  app.addMenuArrayHandler("Recent", [](int32_t) { return true; });

  // Trace: the window answers Open, so it goes on, and the application answers Help, so it goes on
  // too. Nobody answers Close, so it goes off. Fixed keeps false, and the platform turns Quit on.
  // The application's array handler turns Recent on, and then the hook turns it off because its
  // text is "none".
  Application::enableMenuItems(&window, bar);
  EXPECT_TRUE(bar.open->enabled());     // window handler
  EXPECT_TRUE(bar.help->enabled());     // application handler
  EXPECT_FALSE(bar.close->enabled());   // nobody answers
  EXPECT_FALSE(bar.fixed->enabled());   // not automatic: left as code set it
  EXPECT_TRUE(bar.quit->enabled());     // the platform answers quit
  EXPECT_FALSE(bar.recent0->enabled()); // switched off by the window

  // Code turns Fixed on, and the next pass keeps that, because non-automatic items hold whatever
  // code gave them.
  bar.fixed->setEnabled(true);
  Application::enableMenuItems(&window, bar);
  EXPECT_TRUE(bar.fixed->enabled());
}

TEST_F(MenuDispatch, ChoosingADisabledItemRunsNothing) {
  auto& window = *new Window;
  window.setMenuBarModel(&bar);
  int runs = 0;
  // Nothing answers Close yet: choosing it does nothing at all.
  EXPECT_FALSE(window.menuBarView()->choose(bar.close));
  window.addMenuHandler("FileClose", [&] { ++runs; return true; });
  EXPECT_TRUE(window.menuBarView()->choose(bar.close));
  EXPECT_EQ(runs, 1);
  // A hidden item is refused like a disabled one, and the handler count stays at 1.
  bar.close->setVisible(false);
  EXPECT_FALSE(window.menuBarView()->choose(bar.close));
  EXPECT_EQ(runs, 1);
}

TEST_F(MenuDispatch, ShortcutsRunTheEnablingPassFirst) {
  auto& window = *new EnablingWindow;
  window.setMenuBarModel(&bar);
  int opens = 0;
  bool allow = false;
  window.addMenuHandler("FileOpen", [&] { ++opens; return true; });
  // The hook sets Open's state from allow on every pass.
  window.enabling = [&] { bar.open->setEnabled(allow); };
  // allow is false, so the pass run by the shortcut disables Open, and typeShortcut returns false
  // without calling the handler.
  EXPECT_FALSE(window.menuBarView()->typeShortcut("Cmd+O"));
  EXPECT_EQ(opens, 0);
  allow = true;  // the state of the last pass does not matter, only this one
  EXPECT_TRUE(window.menuBarView()->typeShortcut("Cmd+O"));
  EXPECT_EQ(opens, 1);
}

TEST_F(MenuDispatch, NoSecondCommandWhileOneRuns) {
  auto& window = *new Window;
  window.setMenuBarModel(&bar);
  int helps = 0;
  bool nested = true;
  window.addMenuHandler("HelpMain", [&] { ++helps; return true; });
  window.addMenuHandler("FileOpen", [&] {
    // This dispatch comes while Open's handler runs, so it returns false and Help's handler is not
    // called.
    nested = Application::dispatchMenuItem(&window, *bar.help);
    return true;
  });
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *bar.open));
  EXPECT_FALSE(nested);
  EXPECT_EQ(helps, 0);
  // The running flag clears once the outer command returns, so the next dispatch goes through.
  EXPECT_FALSE(platform::commandRunning());
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *bar.help));
  EXPECT_EQ(helps, 1);
}

TEST_F(MenuDispatch, FocusedTextFieldAnswersTheEditItemsFirst) {
  MenuItem* edit = bar.addMenu("EditMenu", "Edit");
  MenuItem* selectAll = edit->append(std::make_unique<MenuItem>("EditSelectAll", "Select all"));
  auto& window = *new Window;
  window.setMenuBarModel(&bar);
  int windowRuns = 0;
  window.addMenuHandler("EditSelectAll", [&] { ++windowRuns; return true; });
  auto* field = new QLineEdit(window.content());
  field->setText("some text");
  window.open();
  field->setFocus();
  ASSERT_EQ(window.focusWidget(), field);
  // Select all goes to the focused field, which selects all its text, and the window handler is
  // skipped.
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *selectAll));
  EXPECT_EQ(field->selectedText(), "some text");
  EXPECT_EQ(windowRuns, 0);
  field->clearFocus();
  // With focus off the field, the same item reaches the window handler.
  window.setFocus();
  EXPECT_TRUE(Application::dispatchMenuItem(&window, *selectAll));
  EXPECT_EQ(windowRuns, 1);
}

TEST_F(MenuDispatch, QuitItemQuitsTheNormalWay) {
  std::vector<std::string> log;
  app.log = &log;
  app.deliverOpenEvent();
  auto& window = *new Window;
  window.setMenuBarModel(&bar);
  window.open();
  // Quit has no handler bound, yet choose returns true: the application closes, logging one
  // eventClose, and the open window ends up closed.
  EXPECT_TRUE(window.menuBarView()->choose(bar.quit));
  EXPECT_TRUE(app.hasQuit());
  EXPECT_EQ(log, (std::vector<std::string>{"app close"}));
  EXPECT_TRUE(window.isClosed());
  test::flushDeletes();
}

TEST_F(MenuDispatch, BindingANameTheBarDoesNotHoldFailsAtOnce) {
  auto& window = *new Window;
  window.setTitle("StratMap.txt");
  // Without a bar nothing can be bound.
  window.setMenuBarModel(nullptr);
  try {
    window.addMenuHandler("FileOpen", [] { return true; });
    ADD_FAILURE() << "bound without a bar";
  } catch (const platform::UnknownMenuItem& e) {
    // The message names the handler, the window's class and title, and the reason.
    EXPECT_EQ(std::string(e.what()),
              "Menu handler \"FileOpen\" of torvek::platform::Window \"StratMap.txt\": the window has no menu bar");
  }
  window.setMenuBarModel(&bar);
  window.addMenuHandler("FileOpen", [] { return true; });
  window.addMenuArrayHandler("Recent", [](int32_t) { return true; });
  try {
    window.addMenuHandler("FileOpne", [] { return true; });  // a typo
    ADD_FAILURE() << "bound a name the bar does not hold";
  } catch (const platform::UnknownMenuItem& e) {
    EXPECT_EQ(std::string(e.what()),
              "Menu handler \"FileOpne\" of torvek::platform::Window \"StratMap.txt\": no item of that name in "
              "its menu bar");
  }
  // Array handlers are checked the same way, and "Recents" is in no bar.
  EXPECT_THROW(window.addMenuArrayHandler("Recents", [](int32_t) { return true; }), platform::UnknownMenuItem);
  // Only the two bindings that succeeded are kept.
  EXPECT_EQ(window.menuHandlers().names(), (std::vector<std::string>{"FileOpen", "Recent"}));

  // The application binds names of its default bar and of the bars it knows.
  EXPECT_THROW(app.addMenuHandler("ShowOther", [] { return true; }), platform::UnknownMenuItem);
  MenuBarModel other;
  other.addMenu("OtherMenu", "Other")->append(std::make_unique<MenuItem>("ShowOther", "Other window"));
  app.addKnownMenuBar(&other);
  app.addMenuHandler("ShowOther", [] { return true; });
  app.addMenuHandler("HelpMain", [] { return true; });
  // Names come back sorted: ShowOther was bound before HelpMain but lists after it.
  EXPECT_EQ(app.menuHandlers().names(), (std::vector<std::string>{"HelpMain", "ShowOther"}));
}
