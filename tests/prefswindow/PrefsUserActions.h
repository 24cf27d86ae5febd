#pragma once
// What a user does in the preferences window, for the tests that check where
// a setting goes: find its controls, pick a pop-up row, press a swatch.

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/Controls.h"
#include "prefswindow/WindowPreferences.h"

namespace torvek::test {

// A control of the preferences window; index -1 takes any element.
template <class T = QWidget>
T* prefsControl(const char* name, int index = -1) {
  return platform::control<T>(&WindowPreferences::instance(), name, index);
}

// The user picks row of a pop-up menu or combo box: activated is the
// signal the window listens to, never a row that code selects.
inline void pickRow(QComboBox* popup, int row) {
  popup->setCurrentIndex(row);
  emit popup->activated(row);
}

// The user presses a colour swatch (the picker answers from the script).
inline void pressSwatch(QWidget* swatch) {
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(4, 4), swatch->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(swatch, &down);
}

}  // namespace torvek::test
