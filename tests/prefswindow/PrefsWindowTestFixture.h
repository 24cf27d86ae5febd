#pragma once
// The application started as the program starts it, a scripted dialog seam,
// and helpers that act on the preferences window's controls as the user
// does. The window is built (hidden) when a test first asks for it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "../app/AppTestFixture.h"
#include "platform/Controls.h"
#include "platform/Window.h"
#include "prefswindow/PrefsUserActions.h"
#include "prefswindow/WindowPreferences.h"
#include "support/ScriptedUi.h"

namespace torvek::test {

// A window that counts the requests to take the settings again.
class RecordingWindow : public platform::Window {
 public:
  int applied = 0;
  void applySettings() override { ++applied; }
};

class PrefsWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app->deliverOpenEvent();
  }

  static WindowPreferences& prefs() { return WindowPreferences::instance(); }

  template <class T = QWidget>
  static T* ctl(const char* name, int index = -1) {
    return platform::control<T>(&prefs(), name, index);
  }

  // Typing: over the whole text (replace) or behind it. A key goes where
  // the desktop sends it: to the combo box that holds a field.
  static void type(QLineEdit* field, const QString& text, bool replace = true) {
    if (replace) {
      field->selectAll();
      if (text.isEmpty()) field->del();
    } else {
      field->end(false);
    }
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(keyTarget(field), &press);
    }
  }
  static void pressReturn(QLineEdit* field) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(keyTarget(field), &press);
  }
  static void leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(keyTarget(field), &out);
  }
  static QWidget* keyTarget(QLineEdit* field) { return field->focusProxy() ? field->focusProxy() : field; }
  // The user picks row of a popup menu or combo box.
  static void pick(QComboBox* popup, int row) { pickRow(popup, row); }
  // The user opens the list of a combo box and closes it again.
  static void openList(QComboBox* combo) {
    combo->showPopup();
    combo->hidePopup();
  }

  ScopedScriptedUi scripted;
};

}  // namespace torvek::test
