#pragma once
// The BTD window opened by a fresh application object, with dialogs and
// pop-up menus answered by the test, and a Maps folder holding the map Hill
// (data file, overview picture and a BTD of the form asked for) and the map
// Dale (data file only).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/AppTestFixture.h"
#include "btd/BTDTestBytes.h"
#include "btdwindow/WindowBTDEdit.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "support/PictureBytes.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ui/GrabIfAsked.h"

namespace torvek::test {

// Hill: 120 x 90 tiles (40 x 30 mega tiles), index 12, two VLs.
inline const std::string kHillText = crlfLines({"19990326", "12", "2", "Bridge\t50\t2\t3\t-3",
                                                "Church\t100\t20\t5\t-1", "Hill", "Allies go", "Axis stay"});
inline std::string hillBinary(int slotCount) {
  return rawBinaryBTD(slotCount, 12, {{2, 3, 50, "Bridge", 0xFD}, {20, 5, 100, "Church", 0xFF}}, "Hill", "Allies go",
                      "Axis stay");
}

struct MapsFolder {
  TempDir dir;
  explicit MapsFolder(const std::string& hillBTD = kHillText) {
    writeFile(dir.file("Hill.TXT"), crlfLines({"10", "Hill Top", "120 X Max", "90 Y Max", "rest"}));
    if (!hillBTD.empty()) writeFile(dir.file("Hill.BTD"), hillBTD);
    MapSpec ovm;
    ovm.width = 400;
    ovm.height = 300;
    ovm.pixels.assign(400 * 300, 0x03E0);  // green
    writeFile(dir.file("Hill.OVM"), mapPictureBytes(ovm));
    writeFile(dir.file("Dale.TXT"), crlfLines({"10", "Dale", "60 X Max", "60 Y Max"}));
  }
};

class BTDWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app->deliverOpenEvent();
    window = &WindowBTDEdit::instance();
    platform::PopupMenu::setChooser([this](const std::vector<platform::PopupMenu::Entry>& entries) {
      for (const auto& e : entries) shownMenu.push_back(e.caption);
      if (menuAnswers.empty()) return std::optional<std::string>();
      const std::optional<std::string> answer = menuAnswers.front();
      menuAnswers.pop_front();
      return answer;
    });
    ListBox::setMenuRunner([this](QMenu& menu, const QPoint&) -> QAction* {
      shownMenu.clear();
      // A separator is a plain line ("-"); one with a label would show it.
      for (QAction* a : menu.actions()) {
        const std::string text = a->text().toStdString();
        shownMenu.push_back(!a->isSeparator() ? text : text.empty() ? "-" : "-[" + text + "]");
      }
      if (menuAnswers.empty()) return nullptr;
      const std::optional<std::string> answer = menuAnswers.front();
      menuAnswers.pop_front();
      for (QAction* a : menu.actions())
        if (answer && a->text().toStdString() == *answer) return a;
      return nullptr;
    });
  }

  void TearDown() override {
    // Closing a window with unsaved changes asks; the test has seen them.
    if (auto* open = platform::Window::findOpen<WindowBTDEdit>(); open && open->document().changed())
      ui.yesNoAnswers.push_back(true);
    platform::PopupMenu::setChooser({});
    ListBox::setMenuRunner({});
    AppTest::TearDown();
  }

  template <class T = QWidget>
  T* ctl(const char* name) {
    return platform::control<T>(window, name);
  }
  BTDDocument& doc() { return window->document(); }

  // Runs the command of a menu item as the user's choice does.
  bool choose(const char* itemName) {
    MenuItem* item = bar.find(itemName);
    EXPECT_NE(item, nullptr) << itemName;
    if (!item) return false;
    platform::Application::enableMenuItems(window, bar);
    if (!item->enabled()) return false;
    return platform::Application::dispatchMenuItem(window, *item);
  }

  // Adds the folder as an installation, opens it and selects the map row.
  void selectMap(const MapsFolder& maps, const std::string& mapName) {
    InstallationList& list = window->installations();
    ASSERT_TRUE(list.AddInstallationToList(maps.dir.path()));
    const int32_t installation = list.data().ListCount() - 1;
    list.data().setExpanded(installation, true);
    for (int32_t r = installation + 1; r < list.data().ListCount(); ++r) {
      if (list.data().Cell(r, 1) == mapName) {
        list.data().setListIndex(r);
        return;
      }
    }
    FAIL() << "no map row " << mapName;
  }

  // A mouse press (and release) of button at (x, y) of w.
  static void click(QWidget* w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }

  // Runs open, which shows a modal window of class W; work does with that
  // window what the user does, and closes it.
  template <class W>
  void withModal(const std::function<void()>& open, const std::function<void(W&)>& work) {
    bool seen = false;
    soon([&] {
      W* modal = platform::Window::findOpen<W>();
      ASSERT_NE(modal, nullptr);
      seen = true;
      work(*modal);
    });
    open();
    EXPECT_TRUE(seen);
    EXPECT_EQ(platform::Window::findOpen<W>(), nullptr);  // closed again
  }

  ScopedScriptedUi ui;
  WindowBTDEdit* window = nullptr;
  std::deque<std::optional<std::string>> menuAnswers;
  std::vector<std::string> shownMenu;
};

}  // namespace torvek::test
