#pragma once
// A window's menu bar. When it takes the keyboard (Alt by itself, Alt and a
// title's letter) it takes the focus from the control being typed in, and
// Qt's list editors write their text and close on losing the focus. While a
// list's cell editor has the keyboard, the bar therefore first asks the
// window (Window::readyForCommand), as a click on another control does: the
// window takes what was typed, and the bar goes on; or it refuses it, tells
// the user why and keeps the editor, and the bar neither takes the keyboard
// nor opens a menu. Escape out of one of its menus, opened with the mouse
// over an open editor, closes the menu and leaves the keyboard where it
// was, after the same question, rather than moving it to the bar.

#include <QMenuBar>

namespace torvek::platform {

class Window;

class WindowMenuBar : public QMenuBar {
 public:
  explicit WindowMenuBar(Window& window);

 protected:
  bool event(QEvent* event) override;
  // QMenuBar watches the window's keys here (Alt among them).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void actionEvent(QActionEvent* event) override;

 private:
  // True when the bar may take the keyboard now.
  bool mayTakeKeyboard();
  // Escape in one of the bar's menus: True when it was dealt with.
  bool menuEscape(QWidget* menu);

  Window& window_;
  // Alt was pressed by itself: letting it go gives the bar the keyboard, as
  // QMenuBar itself follows it.
  bool altAlone_ = false;
  bool asking_ = false;  // the window is being asked about the Alt
  QObject* menuKeys_;
};

}  // namespace torvek::platform
