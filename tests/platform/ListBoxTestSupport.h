#pragma once
// What the list box tests share: a shown, active window holding one list,
// rows from text, clicks, keys and wheel turns sent to the list as the tests
// need them, and the wait that parts a click from a double-click.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ListBox.h"

namespace torvek::test::listbox {

using Rows = std::vector<std::string>;

inline Rows column0(const ListBoxData& lb) {
  Rows out;
  for (int32_t r = 0; r < lb.ListCount(); ++r) out.push_back(lb.Cell(r, 0));
  return out;
}

inline void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window holding one list, shown and active.
struct ListWindow {
  QWidget window;
  ListBox* list;

  explicit ListWindow(const QString& name, int32_t columns, int width = 420, int height = 260) {
    list = new ListBox(name, columns, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    window.resize(width, height);
    window.show();
    window.activateWindow();
    list->setFocus();
    settle();
  }
  ListBoxData& data() { return list->data(); }

  void addRows(const Rows& rows) {
    for (const std::string& row : rows) {
      const int32_t r = data().AddRow();
      size_t start = 0;
      for (int32_t c = 0;; ++c) {
        const size_t bar = row.find('|', start);
        data().setCell(r, c, row.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
    }
    settle();
  }

  QPoint cellCenter(int32_t row, int32_t column) { return list->cellRect(row, column).center(); }

  void mouse(QEvent::Type type, const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    QWidget* vp = list->viewport();
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(vp, &event);
  }
  void click(const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, pos, mods);
    mouse(QEvent::MouseButtonRelease, pos, mods);
    settle();
  }
  // Pressed and released, as a keyboard does: the program follows which
  // arrows are held, and a press never released would stay held for every
  // later test.
  void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* target = nullptr) {
    const QPointer<QWidget> to = target ? target : list;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    if (to) QApplication::sendEvent(to, &release);
    settle();
  }
  void wheel(int angleY) {
    QWidget* vp = list->viewport();
    const QPoint pos(10, 10);
    QWheelEvent event(QPointF(pos), QPointF(vp->mapToGlobal(pos)), QPoint(), QPoint(0, angleY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &event);
    settle();
  }
  QLineEdit* editor() { return list->viewport()->findChild<QLineEdit*>(); }
  // Clicks as the desktop delivers them: to the window, which hands them to
  // the widget under the pointer, an open editor included.
  void desktopClick(const QPoint& viewportPos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier, list->viewport()->mapTo(&window, viewportPos));
  }
  void desktopDoubleClick(const QPoint& viewportPos) {
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       list->viewport()->mapTo(&window, viewportPos));
  }
};

// Runs the event loop until a click can no longer be the first half of a
// double-click, and the list's own wait for one (whose end opens the editor
// on a click on the selected row) has ended: a timer started after the
// click, at twice that interval, fires only after the list's has.
inline void waitPastDoubleClick() {
  bool past = false;
  QTimer::singleShot(2 * QApplication::doubleClickInterval(), Qt::PreciseTimer, [&past] { past = true; });
  EXPECT_TRUE(QTest::qWaitFor([&past] { return past; }, 60000));
}

}  // namespace torvek::test::listbox
