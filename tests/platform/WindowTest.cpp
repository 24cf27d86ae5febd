/*
 * Tests how platform::Window and platform::Application open, close, quit and are laid out.
 * LoggingApp and LoggingWindow write each open event, close request and close into the vector the
 * fixture points journal at, so a test can compare the order in which these happened. Other tests
 * cover CommandScope holding back a quit, idle work and user closes, implicitInstance, geometry
 * under a menu bar, windows shown by themselves, showModal, and lookup of named controls with its
 * failure messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "menus/MenuModel.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"
#include "WindowTestHelpers.h"

using namespace torvek;
using platform::Application;
using platform::Window;

namespace {

// Null outside a WindowTest; note then drops the entry, so windows that log outside the fixture's
// lifetime write nowhere.
std::vector<std::string>* journal = nullptr;
void note(const std::string& s) {
  if (journal) journal->push_back(s);
}

class LoggingApp : public Application {
 public:
  // Called inside eventOpen after "app open" is noted, so a test can open or hide windows during
  // the application's open event.
  std::function<void()> onOpen;

 protected:
  void eventOpen() override {
    note("app open");
    if (onOpen) onOpen();
  }
  void eventClose() override { note("app close"); }
};

class LoggingWindow : public Window {
 public:
  explicit LoggingWindow(std::string name) : name_(std::move(name)) {}
  // Returned by eventCancelClose: true makes both a close request and a quit fail, as the tests
  // expect.
  bool refuse = false;
  int resizes = 0;

 protected:
  void eventOpen() override { note(name_ + " open"); }
  bool eventCancelClose(bool quitting) override {
    note(name_ + (quitting ? " may quit?" : " may close?"));
    return refuse;
  }
  void eventClose() override { note(name_ + " close"); }
  void eventResized() override { ++resizes; }

 private:
  std::string name_;
};

// An empty window type, used only as the type argument of implicitInstance.
class Single : public Window {};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override {
    // Windows are closed while journal still points at log, so their close entries go into a
    // vector that still exists.
    test::closeAllWindows();
    journal = nullptr;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(WindowTest, DefaultWindowOpensAfterTheApplicationOpenEvent) {
  LoggingApp app;
  auto* early = new LoggingWindow("default");
  early->open();  // before the loop starts: waits for the application
  EXPECT_FALSE(early->isOpened());
  app.onOpen = [&] {
    early->setVisibleState(false);  // the open event may hide it before it opens
    (new LoggingWindow("prefs"))->open();  // windows made now open at once
  };
  // The expected order shows that prefs, opened inside onOpen, opens at once, while the window
  // opened early waits until the open event has run.
  app.deliverOpenEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"app open", "prefs open", "default open"}));
  EXPECT_TRUE(early->isOpened());
  EXPECT_FALSE(early->isVisible());
}

TEST_F(WindowTest, QuitAsksEveryWindowThenClosesThemThenTheApplication) {
  LoggingApp app;
  app.deliverOpenEvent();
  auto* a = new LoggingWindow("a");
  auto* b = new LoggingWindow("b");
  a->open();
  b->open();
  b->refuse = true;
  // Neither window is closed even though a agreed, so quit asks every window before closing any of
  // them.
  EXPECT_FALSE(app.quit());
  EXPECT_FALSE(a->isClosed());
  EXPECT_FALSE(b->isClosed());
  log.clear();
  b->refuse = false;
  EXPECT_TRUE(app.quit());
  ASSERT_EQ(log.size(), 5u);
  // Only the part after the one-letter name is compared, because the test fixes that every "may
  // quit?" comes before any " close", not whether a or b comes first.
  EXPECT_EQ(log[0].substr(1), " may quit?");
  EXPECT_EQ(log[1].substr(1), " may quit?");
  EXPECT_EQ(log[2].substr(1), " close");
  EXPECT_EQ(log[3].substr(1), " close");
  EXPECT_EQ(log[4], "app close");
}

TEST_F(WindowTest, QuitWaitsForTheRunningCommand) {
  LoggingApp app;
  app.deliverOpenEvent();
  {
    platform::CommandScope command;
    EXPECT_FALSE(app.quit());
    EXPECT_FALSE(app.hasQuit());
  }
  // The quit that was held back while the command ran goes through once the event loop turns after
  // the scope ends.
  QCoreApplication::processEvents();
  EXPECT_TRUE(app.hasQuit());
}

TEST_F(WindowTest, WorkForAnIdleMomentWaitsForACommandThatStartedBeforeItsTurn) {
  int runs = 0;
  platform::runWhenIdle([&runs] { ++runs; });
  {
    // A command that began before the work's turn came, and turns the event
    // loop itself (as a modal dialog does).
    platform::CommandScope command;
    // The loop turns inside the command, yet the queued work must not run until the command's
    // scope has ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

TEST_F(WindowTest, CloseRequestMayRefuseAndCloseDestroysTheWindow) {
  auto* w = new LoggingWindow("w");
  w->open();
  QPointer<Window> alive(w);
  w->refuse = true;
  EXPECT_FALSE(w->closeWindow());
  EXPECT_FALSE(w->isClosed());
  w->refuse = false;
  EXPECT_TRUE(w->closeWindow());
  // Each closeWindow call asks once, so there are two "may close?" entries but only one "w close".
  EXPECT_EQ(log, (std::vector<std::string>{"w open", "w may close?", "w may close?", "w close"}));
  // Runs deferred deletes so that the QPointer can show whether the closed window was freed.
  test::flushDeletes();
  EXPECT_TRUE(alive.isNull());
}

// A close box clicked during a turn of the event loop inside a command.
bool userCloses(Window* w) {
  QCloseEvent e;
  QSpontaneKeyEvent::setSpontaneous(&e);  // as the window system sends it
  QCoreApplication::instance()->notify(w, &e);  // sendEvent would clear the mark
  // A close refused by the window leaves it open and shown.
  if (!e.isAccepted()) return false;
  // What Qt does once the window system's close is accepted; the event sent
  // by hand does not do it by itself, and the window would never be freed.
  w->hide();
  if (w->testAttribute(Qt::WA_DeleteOnClose)) w->deleteLater();
  return true;
}

TEST_F(WindowTest, NoUserCloseWhileACommandRunsExceptDialogs) {
  auto* document = new LoggingWindow("doc");
  auto* progress = new LoggingWindow("progress");
  auto* other = new LoggingWindow("other");
  // Marks progress as one the user may close while a command runs, unlike document.
  progress->setClosableWhileBusy(true);
  document->open();
  progress->open();
  other->open();
  {
    platform::CommandScope command;
    EXPECT_FALSE(userCloses(document));
    EXPECT_TRUE(userCloses(progress));
    EXPECT_TRUE(other->closeWindow());  // the command itself may close windows
  }
  // The same user close that was refused inside the command is accepted once the command is over.
  EXPECT_TRUE(userCloses(document));
}

TEST_F(WindowTest, ImplicitInstanceIsRecreatedAfterClose) {
  Single& first = Window::implicitInstance<Single>();
  EXPECT_EQ(&Window::implicitInstance<Single>(), &first);
  first.closeWindow();
  // Closed but not yet deleted: never handed out again.
  Single& second = Window::implicitInstance<Single>();
  // A window that is closed but not yet deleted is never handed out again, so a fresh, opened one
  // is made.
  EXPECT_NE(&second, &first);
  EXPECT_TRUE(second.isOpened());
}

TEST_F(WindowTest, GeometryIsThatOfTheContentBelowTheMenuBar) {
  MenuBarModel bar;
  bar.addMenu("FileMenu", "File")->append(std::make_unique<MenuItem>("FileOpen", "Open"));
  auto* w = new LoggingWindow("w");
  w->setMenuBarModel(&bar);
  w->setWindowBounds(60, 70, 640, 420);
  w->setMinimumWindowSize(600, 380);
  w->open();
  EXPECT_EQ(w->windowLeft(), 60);
  EXPECT_EQ(w->windowTop(), 70);
  EXPECT_EQ(w->windowWidth(), 640);
  EXPECT_EQ(w->windowHeight(), 420);
  EXPECT_GT(w->menuBar()->height(), 0);
  // The content area is as tall as the window height, so the menu bar lies outside the geometry
  // the window reports.
  EXPECT_EQ(w->content()->height(), 420);
  const int before = w->resizes;
  w->setWindowSize(700, 500);
  EXPECT_GT(w->resizes, before);
  EXPECT_EQ(w->windowHeight(), 500);
  w->setWindowSize(100, 100);  // below the minimum
  // Both sides are clamped up to the minimum of 600 x 380 set before opening.
  EXPECT_EQ(w->windowWidth(), 600);
  EXPECT_EQ(w->windowHeight(), 380);
  test::closeAllWindows();  // before the bar goes
}

// A window the program opens by itself, not in answer to the user, may
// appear while the user types or has a menu open: both stay as they were.
// The offscreen desktop, like some others, activates every window shown:
// the keyboard comes back.
TEST_F(WindowTest, AWindowShownByItselfLeavesTheKeyboardAndAnOpenMenuAndStandsOverItsOwner) {
  auto* owner = new Window;
  owner->setWindowBounds(200, 150, 500, 300);
  auto* field = new QLineEdit(owner->content());
  field->setGeometry(10, 10, 200, 22);
  owner->open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
  field->setFocus();
  auto type = [](const char* text) {
    // Keys go to whichever window has the focus, so the later typing reaches owner only if the
    // focus came back to it.
    for (const char* c = text; *c; ++c) QTest::keyClick(QGuiApplication::focusWindow(), *c);
  };
  type("Abcde");

  auto* other = new Window;
  other->setWindowSize(180, 60);
  other->showByItself(owner);
  test::settle();
  EXPECT_TRUE(other->isVisible());
  EXPECT_EQ(QGuiApplication::focusWindow(), owner->windowHandle());
  EXPECT_EQ(QApplication::focusWidget(), field);
  type("fgh");
  EXPECT_EQ(field->text(), "Abcdefgh");
  // Over the middle of its owner, kept above it, and not the user's window.
  EXPECT_LE((other->geometry().center() - owner->geometry().center()).manhattanLength(), 1);
  ASSERT_NE(other->windowHandle(), nullptr);
  EXPECT_EQ(other->windowHandle()->transientParent(), owner->windowHandle());
  // The window shown by itself does not become the front window.
  EXPECT_EQ(Window::frontWindow(), owner);

  // An open menu stays open.
  auto* menu = new QMenu(owner);
  menu->addAction(QStringLiteral("Undo"));
  menu->popup(owner->mapToGlobal(QPoint(20, 40)));
  test::settle();
  ASSERT_EQ(QApplication::activePopupWidget(), menu);
  auto* third = new Window;
  third->showByItself(owner);
  test::settle();
  EXPECT_TRUE(third->isVisible());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), menu);
  // Closed here so that no popup is left open when the fixture's TearDown runs.
  menu->close();
}

TEST_F(WindowTest, ModalShowReturnsWhenTheWindowCloses) {
  auto* dialog = new LoggingWindow("dialog");
  auto* button = new QPushButton("OK", dialog->content());
  platform::nameControl(button, "PushButtonOK");
  QObject::connect(button, &QPushButton::clicked, dialog, [dialog] { dialog->closeWindow(); });
  // Scheduled to run from inside showModal's own event loop; the click closes the dialog, which is
  // what lets showModal return.
  test::soon([dialog] { platform::control<QPushButton>(dialog, "PushButtonOK")->click(); });
  dialog->showModal();
  EXPECT_EQ(log, (std::vector<std::string>{"dialog open", "dialog may close?", "dialog close"}));
}

TEST_F(WindowTest, ControlsAreFoundByNameAndIndex) {
  auto* w = new Window;
  w->setTitle("StratMap.txt");
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(w->content());
    // The indexes are given in reverse order of creation, 2, 1, 0. The checks below show that
    // controlIndex reports the given index and that controlArray orders its result by that index.
    platform::nameControl(b, "BevelButtonSA", 2 - i);
  }
  auto* sortAll = new QPushButton(w->content());
  platform::nameControl(sortAll, "PushButtonSortAll");
  EXPECT_EQ(platform::control<QPushButton>(w, "PushButtonSortAll"), sortAll);
  QPushButton* third = platform::control<QPushButton>(w, "BevelButtonSA", 2);
  EXPECT_EQ(platform::controlIndex(third), 2);
  auto all = platform::controlArray<QPushButton>(w, "BevelButtonSA");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(platform::controlIndex(all[0]), 0);
  EXPECT_EQ(platform::controlIndex(all[2]), 2);

  // Asking whether a control is there answers nothing for a missing one.
  EXPECT_EQ(platform::findControl<QPushButton>(w, "Missing"), nullptr);
  EXPECT_EQ(platform::findControl<QPushButton>(w, "BevelButtonSA", 3), nullptr);
  // A control of another kind answers nullptr here, where control throws MissingControl, as the
  // next test checks.
  EXPECT_EQ(platform::findControl<QLineEdit>(w, "PushButtonSortAll"), nullptr);
  EXPECT_EQ(platform::findControl<QPushButton>(w, "BevelButtonSA", 1), all[1]);
}

TEST_F(WindowTest, AControlThatMustExistFailsLoudlyWithItsNameAndKind) {
  auto* w = new Window;
  w->setTitle("StratMap.txt");
  platform::nameControl(new QPushButton(w->content()), "BevelButtonSA", 0);
  platform::nameControl(new QLabel(w->content()), "EditFieldMapName");
  struct Case {
    std::function<void()> lookUp;
    const char* message;
  };
  // Each message gives the name, the index where one was asked for, the kind wanted and the
  // window's title. A lookup started from content() still names its window, and a null window gets
  // its own message.
  const Case cases[] = {
      {[w] { platform::control<QLineEdit>(w, "EditFieldMapNam"); },
       "Control \"EditFieldMapNam\" (QLineEdit) not found in torvek::platform::Window \"StratMap.txt\""},
      {[w] { platform::control<QLineEdit>(w, "EditFieldMapName"); },
       "Control \"EditFieldMapName\" (QLineEdit) is a QLabel in torvek::platform::Window \"StratMap.txt\""},
      {[w] { platform::control<QPushButton>(w, "BevelButtonSA", 3); },
       "Control \"BevelButtonSA\" [3] (QPushButton) not found in torvek::platform::Window \"StratMap.txt\""},
      {[w] { platform::control<QPushButton>(w->content(), std::string("PushButtonLoad")); },
       "Control \"PushButtonLoad\" (QPushButton) not found in torvek::platform::Window \"StratMap.txt\""},
      {[] { platform::control<QPushButton>(nullptr, "PushButtonLoad"); },
       "Control \"PushButtonLoad\" (QPushButton) not found: no window to look in"},
  };
  for (const Case& c : cases) {
    try {
      c.lookUp();
      // Reached only if the lookup returned instead of throwing.
      ADD_FAILURE() << "no failure for: " << c.message;
    } catch (const platform::MissingControl& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}
