/*
 * Builds the 380 by 160 yes/no window with a No button, a Yes button and a question label; each
 * button stores its answer in the shared gYesNo setting and closes the window, and on resize the
 * buttons and the label are fitted to the new height.
 */
#include "core/ui/WindowYesNoCancel.h"

#include <QLabel>
#include <QPushButton>

#include "core/Settings.h"
#include "platform/Controls.h"

namespace torvek {

WindowYesNoCancel::WindowYesNoCancel() : PromptWindow(380, 160) {
  setTitle("");
  QPushButton* no = addPushButton("PushButtonNo", "No", 151, 120, 69, 20, 12);
  QPushButton* yes = addPushButton("PushButtonYes", "Yes", 244, 120, 69, 20, 12);
  addStaticText("StaticTextQuestion", QString(), 102, 19, 261, 97, true, 12);
  addIconCanvas();
  connect(no, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonNo_Action);
  connect(yes, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonYes_Action);
}

WindowYesNoCancel& WindowYesNoCancel::instance() { return implicitInstance<WindowYesNoCancel>(); }

void WindowYesNoCancel::setQuestion(const std::string& utf8) {
  platform::control<QLabel>(this, "StaticTextQuestion")->setText(QString::fromStdString(utf8));
}

void WindowYesNoCancel::Event_Resized() {
  auto* no = platform::control<QPushButton>(this, "PushButtonNo");
  auto* yes = platform::control<QPushButton>(this, "PushButtonYes");
  auto* question = platform::control<QLabel>(this, "StaticTextQuestion");
  if (!no || !yes || !question) return;  // still being built
  // At the built height of 160 the buttons go to y 120, where the constructor put them, and the
  // label grows from its built 97 to 101 (120 minus 19).
  const int top = windowHeight() - 40;
  no->move(no->x(), top);
  yes->move(yes->x(), top);
  // This reads No's new y, so the moves must run first.
  question->resize(question->width(), no->y() - question->y());
}

void WindowYesNoCancel::PushButtonNo_Action() {
  appSettings().gYesNo = false;
  closeWindow();
}

void WindowYesNoCancel::PushButtonYes_Action() {
  appSettings().gYesNo = true;
  closeWindow();
}

}  // namespace torvek
