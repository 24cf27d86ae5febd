#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "dialogs/WindowProgress.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "../platform/WindowTestHelpers.h"

using namespace torvek;
using platform::control;

namespace {

WindowProgress* openProgress() {
  test::flushDeletes();
  return platform::Window::findOpen<WindowProgress>();
}

class ProgressWindow : public ::testing::Test {
 protected:
  void TearDown() override { test::closeAllWindows(); }
};

}  // namespace

TEST_F(ProgressWindow, StartShowsBarCaptionAndNoCancelForTheTools) {
  progressStartInWindow(10, "Extract GDG", false);
  WindowProgress* w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->title(), "Progress");
  EXPECT_EQ(w->windowWidth(), 330);
  EXPECT_EQ(w->windowHeight(), 95);
  EXPECT_EQ(control<QProgressBar>(w, "ProgressBar1")->maximum(), 10);
  EXPECT_EQ(control<QProgressBar>(w, "ProgressBar1")->value(), 0);
  EXPECT_EQ(control<QLabel>(w, "StaticTextProgress")->text(), "Extract GDG");
  EXPECT_FALSE(control<QLabel>(w, "StaticTextHint")->isVisible());
  EXPECT_FALSE(control<QPushButton>(w, "PushButtonCancel")->isVisible());
}

TEST_F(ProgressWindow, CancellableStartShowsHintAndCancelWhichChangesNothing) {
  progressStartInWindow(5, "Rebuild GDG", true);
  WindowProgress* w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(control<QLabel>(w, "StaticTextHint")->text(), "press CMD and period for cancel");
  EXPECT_TRUE(control<QLabel>(w, "StaticTextHint")->isVisible());
  EXPECT_TRUE(control<QPushButton>(w, "PushButtonCancel")->isVisible());
  progressGoInWindow(3);
  control<QPushButton>(w, "PushButtonCancel")->click();
  EXPECT_EQ(openProgress(), w);
  EXPECT_EQ(control<QProgressBar>(w, "ProgressBar1")->value(), 3);
  EXPECT_EQ(control<QProgressBar>(w, "ProgressBar1")->maximum(), 5);
}

TEST_F(ProgressWindow, CloseThenStartGivesANewWindow) {
  progressStartInWindow(10, "CC4/5-Images to TGA", false);
  progressGoInWindow(4);
  QPointer<WindowProgress> first = openProgress();
  ASSERT_FALSE(first.isNull());
  progressCloseWindow();
  EXPECT_EQ(openProgress(), nullptr);
  EXPECT_TRUE(first.isNull());  // destroyed (a new window may reuse its address)
  progressStartInWindow(8, "CC4/5-Images to TGA", false);
  WindowProgress* second = openProgress();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(control<QProgressBar>(second, "ProgressBar1")->value(), 0);
}

TEST_F(ProgressWindow, GoWithoutAWindowMakesOneFromTheLayout) {
  progressGoInWindow(7);
  WindowProgress* w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(control<QProgressBar>(w, "ProgressBar1")->value(), 7);
  EXPECT_EQ(control<QProgressBar>(w, "ProgressBar1")->maximum(), 100);
  EXPECT_EQ(control<QLabel>(w, "StaticTextProgress")->text(), "");
  EXPECT_TRUE(control<QLabel>(w, "StaticTextHint")->isVisible());
  EXPECT_TRUE(control<QPushButton>(w, "PushButtonCancel")->isVisible());
}

TEST_F(ProgressWindow, CloseWithoutAWindowLeavesNone) {
  progressCloseWindow();
  EXPECT_EQ(openProgress(), nullptr);
}

TEST_F(ProgressWindow, StaysAboveTheWindowThatStartedIt) {
  auto* stratMap = new platform::Window;
  stratMap->setTitle("StratMap.txt");
  stratMap->open();
  stratMap->showWindow();
  progressStartInWindow(10, "Extract GDG", false);
  WindowProgress* w = openProgress();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->parentWidget(), stratMap);
  ASSERT_NE(w->windowHandle(), nullptr);
  EXPECT_EQ(w->windowHandle()->transientParent(), stratMap->windowHandle());
  progressGoInWindow(3);
  EXPECT_EQ(openProgress(), w);
  EXPECT_EQ(w->parentWidget(), stratMap);

  // Escape is no answer here: the window stays (only its close box closes it).
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &escape);
  EXPECT_EQ(openProgress(), w);
  // Nor can it be maximised.
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  progressCloseWindow();
  EXPECT_EQ(openProgress(), nullptr);
  EXPECT_TRUE(stratMap->isVisible());
}

TEST_F(ProgressWindow, ACancelledWindowOfItsOwnIsNeverTakenByTheTools) {
  // Cancel asks the operation to stop; its window closes only when the
  // operation has ended, a turn of the event loop or more later.
  int cancels = 0;
  QPointer<WindowProgress> own = WindowProgress::openCancellable("Reading back.pct", nullptr, [&cancels] { ++cancels; });
  ASSERT_FALSE(own.isNull());
  control<QPushButton>(own, "PushButtonCancel")->click();
  EXPECT_EQ(cancels, 1);
  ASSERT_FALSE(own.isNull());

  // A tool started meanwhile gets the shared window, not the one ending.
  progressStartInWindow(10, "Extract GDG", false);
  progressGoInWindow(4);
  EXPECT_EQ(control<QLabel>(own, "StaticTextProgress")->text(), "Reading back.pct");
  own->closeQuietly();
  test::flushDeletes();
  EXPECT_TRUE(own.isNull());
  WindowProgress* shared = openProgress();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(control<QLabel>(shared, "StaticTextProgress")->text(), "Extract GDG");
  EXPECT_EQ(control<QProgressBar>(shared, "ProgressBar1")->value(), 4);
  EXPECT_EQ(cancels, 1);
}

// The window of a PICT decoding appears by itself about a second after the
// import started, while the user may be typing into a cell of another
// window: the typing goes on in the cell, and the window stands over the
// one that started the import, not where the tools' window would.
TEST_F(ProgressWindow, AWindowOfItsOwnLeavesTheCellBeingTypedAndStandsOverItsOwner) {
  auto* owner = new platform::Window;
  owner->setWindowBounds(250, 160, 520, 320);
  auto* list = new ListBox(QStringLiteral("ListBoxSM"), 2, owner->content());
  list->setGeometry(0, 0, 520, 320);
  list->data().setAllColumnsEditable(true);
  list->data().setCell(list->data().AddRow(), 1, "Caen");
  owner->open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
  list->editCell(0, 1);
  test::settle();
  auto type = [](const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(QGuiApplication::focusWindow(), *c);
    test::settle();
  };
  type("Abcde");

  WindowProgress* own = WindowProgress::openCancellable("Reading back.pct", owner, [] {});
  test::settle();
  ASSERT_TRUE(own->isVisible());
  type("fgh");
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Abcdefgh");
  EXPECT_EQ(list->data().Cell(0, 1), "Caen");  // not taken half-typed
  EXPECT_EQ(own->parentWidget(), owner);
  EXPECT_LE((own->geometry().center() - owner->geometry().center()).manhattanLength(), 1);

  // An open menu stays open when the next one appears.
  auto* menu = new QMenu(owner);
  menu->addAction(QStringLiteral("Undo"));
  menu->popup(owner->mapToGlobal(QPoint(30, 30)));
  test::settle();
  WindowProgress* second = WindowProgress::openCancellable("Reading other.pct", owner, [] {});
  test::settle();
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), menu);
  menu->close();

  // The tools' window, shown by their command, is placed by the desktop.
  progressStartInWindow(10, "Extract GDG", false);
  WindowProgress& tools = WindowProgress::instance();
  EXPECT_NE(tools.geometry().topLeft(), own->geometry().topLeft());
}
