#pragma once
// Watches what the user does with the mouse on a window before its controls
// get it. A click or wheel turn that lands on a control other than the one
// being typed in first asks the window whether a command may run
// (Window::readyForCommand): what is being typed there is taken, or refused
// with its editor kept and the user told why, and a refusal swallows the
// input, so the other control neither takes the focus nor makes its change.
// Left alone: the control being typed in itself (a click places its
// cursor), the window's menu bar (its commands ask when chosen) and, for the
// wheel, lists and other scrolling areas (the wheel scrolls them and takes
// no focus).
//
// It also notes whether the user has clicked the window since it was last
// shown.

#include <QObject>

namespace torvek::platform {

class Window;

class WindowInputGate : public QObject {
 public:
  explicit WindowInputGate(Window& window);

  bool clickedSinceShown() const { return clicked_; }
  void windowShown() { clicked_ = false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Input on target goes on without asking.
  bool passesFreely(const QWidget* target, bool wheel) const;

  Window& window_;
  bool clicked_ = false;
};

}  // namespace torvek::platform
