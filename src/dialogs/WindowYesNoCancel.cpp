/*
 * Builds the yes/no question window from fixed rectangles and, on every resize, keeps both buttons
 * 40 pixels above the bottom edge and stretches the question text down to their top.
 */
#include "dialogs/WindowYesNoCancel.h"

#include <QLabel>
#include <QPushButton>

#include "platform/Controls.h"

namespace torvek {

WindowYesNoCancel::WindowYesNoCancel() : YesNoWindow(380, 160) {
  setTitle(programName());
  addYesNoControls("No", QRect(151, 120, 69, 20), "Yes", QRect(244, 120, 69, 20), QRect(102, 19, 261, 97));
}

WindowYesNoCancel& WindowYesNoCancel::instance() { return implicitInstance<WindowYesNoCancel>(); }

void WindowYesNoCancel::Event_Resized() {
  // The layout's own sizing runs before the controls exist.
  if (!platform::findControl<QLabel>(this, "StaticTextQuestion")) return;
  auto* no = platform::control<QPushButton>(this, "PushButtonNo");
  auto* yes = platform::control<QPushButton>(this, "PushButtonYes");
  auto* question = platform::control<QLabel>(this, "StaticTextQuestion");
  // Example: a height of 160 puts both buttons at y 120, and the question, which starts at y 19,
  // gets a height of 101.
  const int top = windowHeight() - 40;
  no->move(no->x(), top);
  yes->move(yes->x(), top);
  question->resize(question->width(), no->y() - question->y());
}

}  // namespace torvek
