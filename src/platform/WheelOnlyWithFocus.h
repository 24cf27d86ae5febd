#pragma once
// A control that takes the mouse wheel only while it has the keyboard focus.
// Unfocused, the wheel goes on to what holds it, so rolling the wheel over a
// window never changes a choice or a page on the way.

#include <QWheelEvent>

namespace torvek::platform {

template <class Control>
class WheelOnlyWithFocus : public Control {
 public:
  using Control::Control;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!this->hasFocus()) {
      event->ignore();
      return;
    }
    Control::wheelEvent(event);
  }
};

}  // namespace torvek::platform
