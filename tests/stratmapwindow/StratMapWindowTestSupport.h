#pragma once
// A StratMap window opened through the application object, with dialogs,
// questions and the clipboard scripted, and small helpers that work its
// controls as a user would: menus through the menu bar, clicks, keys and
// in-place edits through the list boxes.

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "../app/AppTestFixture.h"
#include "core/Clipboard.h"
#include "menus/MenuBar2.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/MenuBarView.h"
#include "stratmapwindow/WindowStratMap.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace torvek::test {

inline std::string stratMapFixture(const std::string& name) {
  return std::string(TORVEK_TEST_DATA_DIR) + "/stratmap/" + name;
}

class StratMapWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    setUi(&ui);
    setClipboard(&clip);
    // Windows open (and take the settings) once the application has.
    app->deliverOpenEvent();
    settle();
  }
  void TearDown() override {
    // Unsaved changes would be asked about.
    for (platform::Window* w : platform::Window::openWindows())
      if (auto* sm = dynamic_cast<WindowStratMap*>(w)) sm->document().MarkChanged(false);
    closeAllWindows();
    setClipboard(nullptr);
    setUi(nullptr);
    AppTest::TearDown();
  }

  WindowStratMap* newWindow() {
    WindowStratMap* w = app->CreateNewWindowStratMap(std::nullopt);
    settle();
    return w;
  }

  // Chooses the item of the StratMap bar as the user would (enabling first).
  bool choose(WindowStratMap* w, const std::string& name, int32_t index = -1) {
    MenuItem* item = index >= 0 ? MenuBar2::instance().find(name, index) : MenuBar2::instance().find(name);
    EXPECT_NE(item, nullptr) << name;
    if (!item) return false;
    const bool handled = w->menuBarView()->choose(item);
    settle();
    return handled;
  }

  // The state of an item after the window's enabling pass.
  MenuItem* itemAfterEnabling(WindowStratMap* w, const std::string& name, int32_t index = -1) {
    platform::Application::enableMenuItems(w, MenuBar2::instance());
    return index >= 0 ? MenuBar2::instance().find(name, index) : MenuBar2::instance().find(name);
  }

  void showPage(WindowStratMap* w, int page) {
    platform::control<QTabWidget>(w, "TabPanel1")->setCurrentIndex(page);
    settle();
  }

  // Opens the in-place editor on a cell, types text and presses Return.
  void editCell(WindowStratMap* w, SmList list, int32_t row, int32_t column, const std::string& text) {
    ListBox& lb = w->listBox(list);
    lb.editCell(row, column);
    settle();
    QLineEdit* edit = lb.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << listControlName(list) << " " << row << "," << column;
    edit->setText(QString::fromStdString(text));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    settle();
    lb.setFocus();
    settle();
  }

  // Opens the editor on a cell and types into it; the editor opens with its
  // text selected, so what is typed replaces it. The editor, or nullptr.
  static QLineEdit* typeInto(WindowStratMap* w, SmList list, int32_t row, int32_t column, const char* text) {
    ListBox& lb = w->listBox(list);
    lb.setFocus();
    lb.editCell(row, column);
    settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit) QTest::keyClicks(edit, text);
    return edit;
  }

  // The entries of a list's contextual menu ("-" for a separator).
  std::vector<std::string> contextMenu(WindowStratMap* w, SmList list) {
    std::vector<std::string> shown;
    ListBox::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
      for (QAction* a : menu.actions()) shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
      return nullptr;
    });
    ListBox& lb = w->listBox(list);
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, lb.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(lb.viewport(), &event);
    ListBox::setMenuRunner(nullptr);
    settle();
    return shown;
  }

  // A click on a control of the window, as the desktop delivers it: to the
  // window, which hands it to the control under the pointer.
  static void clickControl(WindowStratMap* w, QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
    clickAt(w, control->mapTo(w, control->rect().center()), button);
  }
  static void clickAt(WindowStratMap* w, QPoint inWindow, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w->windowHandle(), button, Qt::NoModifier, inWindow);
    settle();
  }
  // One notch of the wheel (towards the user: down) over a control, as the
  // desktop delivers it.
  static void wheelOver(WindowStratMap* w, QWidget* control) {
    const QPoint at = control->mapTo(w, control->rect().center());
    QWheelEvent wheel(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    sendAsFromTheDesktop(w->windowHandle(), &wheel);
    settle();
  }

  ScriptedUi ui;
  MemoryClipboard clip;
  TempDir dir;
};

// A window over a copy of the campaign in the test's folder (path), whose
// bytes stay in original for the checks after a save.
class LoadedStratMapWindowTest : public StratMapWindowTest {
 protected:
  // The copy loaded, the window shown and active.
  WindowStratMap* loadedWindow() {
    path = dir.file("StratMap.txt");
    original = readFile(stratMapFixture("campaign-v0.txt"));
    writeFile(path, original);
    WindowStratMap* w = newWindow();
    EXPECT_TRUE(w->LoadStratMapTXT(path));
    w->showWindow();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }

  // Ctrl+key to the active window, as the desktop delivers a shortcut.
  static void pressCtrl(WindowStratMap* w, Qt::Key key) {
    QTest::keyClick(w->windowHandle(), key, Qt::ControlModifier);
    settle();
  }

  std::string path;
  std::string original;
};

}  // namespace torvek::test
