// A window takes what is being typed in it before anything else the user
// does there: a click or wheel turn on another of its controls, a key that
// no control took, a close. Where the window refuses (its
// eventBeforeCommand says False), that input goes nowhere: the other
// control neither takes the focus nor makes its change. Clicks and wheel
// turns go to the window, as the desktop delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "WindowTestHelpers.h"
#include "platform/Window.h"

using namespace torvek;

namespace {

// A text field being typed in, a button, a pop-up and a long list; whether
// a command may run now is the test's answer.
class GateWindow : public platform::Window {
 public:
  GateWindow() {
    field = new QLineEdit(content());
    field->setGeometry(10, 10, 120, 22);
    button = new QPushButton(QStringLiteral("Go"), content());
    button->setGeometry(10, 40, 80, 24);
    connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    popup = new QComboBox(content());
    popup->addItems({QStringLiteral("one"), QStringLiteral("two")});
    popup->setGeometry(10, 70, 120, 24);
    list = new QListWidget(content());
    list->setGeometry(150, 10, 200, 120);
    for (int i = 0; i < 60; ++i) list->addItem(QString::number(i));
    setWindowBounds(100, 100, 380, 160);
  }

  bool allow = true;
  int asked = 0;
  int clicks = 0;
  QLineEdit* field;
  QPushButton* button;
  QComboBox* popup;
  QListWidget* list;

 protected:
  bool eventBeforeCommand() override {
    ++asked;
    return allow;
  }
};

class WindowInputGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = new GateWindow;
    w->open();
    w->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->field->setFocus();
    test::settle();
  }
  void TearDown() override {
    w->allow = true;
    test::closeAllWindows();
  }

  QPoint at(QWidget* control) const { return control->mapTo(w, control->rect().center()); }
  void click(QWidget* control) {
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, at(control));
    test::settle();
  }
  // One notch down.
  void wheel(QWidget* control) {
    const QPoint p = at(control);
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    test::sendAsFromTheDesktop(w->windowHandle(), &e);
    test::settle();
  }
  void key(int qtKey) {
    QTest::keyClick(w->windowHandle(), Qt::Key(qtKey));
    test::settle();
  }

  GateWindow* w = nullptr;
};

}  // namespace

TEST_F(WindowInputGateTest, ARefusedClickOrWheelOnAnotherControlGoesNowhere) {
  w->allow = false;
  click(w->button);
  EXPECT_EQ(w->clicks, 0);
  // A pop-up would take the focus by the wheel and change its choice.
  wheel(w->popup);
  EXPECT_EQ(w->popup->currentIndex(), 0);
  click(w->popup);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), w->field);
  EXPECT_EQ(w->asked, 3);

  w->allow = true;
  click(w->button);
  EXPECT_EQ(w->clicks, 1);
  EXPECT_EQ(w->asked, 4);
}

TEST_F(WindowInputGateTest, TypingAndScrollingGoOnWithoutAsking) {
  w->allow = false;
  click(w->field);
  for (char c : {'a', 'b'}) QTest::keyClick(w->windowHandle(), c);
  // The field passes Return on to the window: still part of the typing.
  key(Qt::Key_Return);
  key(Qt::Key_Shift);
  EXPECT_EQ(w->field->text(), "ab");
  wheel(w->list);
  EXPECT_GT(w->list->verticalScrollBar()->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), w->field);
  EXPECT_EQ(w->asked, 0);

  // A click on the list's scroll bar would give the list the focus.
  const int scrolled = w->list->verticalScrollBar()->value();
  click(w->list->verticalScrollBar());
  EXPECT_EQ(w->list->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(QApplication::focusWidget(), w->field);
  EXPECT_EQ(w->asked, 1);

  // A key that no control takes acts on the window.
  w->button->setFocus();
  key(Qt::Key_F5);
  EXPECT_EQ(w->asked, 2);
}

TEST_F(WindowInputGateTest, CloseAsksFirst) {
  w->allow = false;
  EXPECT_FALSE(w->closeWindow());
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(w->asked, 1);
  w->allow = true;
  EXPECT_TRUE(w->closeWindow());
  EXPECT_TRUE(w->isClosed());
}
