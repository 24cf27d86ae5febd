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

// Returns once a click can no longer be the first half of a double-click,
// and whatever the list's own wait for that (its pending editor) started has
// been done: a timer started after the click and due later than the list's
// has fired. The event loop fires timers in the order they are due, so
// however busy the machine, the list's timer has fired first; a clock alone
// could run out before the list's timer got its turn.
inline void waitPastDoubleClick() {
  QObject context;
  bool fired = false;
  // The list's timer may fire up to 5 % late (a coarse timer); this one is precise.
  QTimer::singleShot(QApplication::doubleClickInterval() * 11 / 10 + 50, Qt::PreciseTimer, &context,
                     [&fired] { fired = true; });
  // Only a hang runs out this bound.
  EXPECT_TRUE(QTest::qWaitFor([&fired] { return fired; }, 60000));
  QApplication::processEvents();
}

}  // namespace torvek::test::listbox
