/*
 * Builds the 380 by 102 unsaved-changes window with Cancel and Continue-without-saving buttons and
 * a question label; Cancel stores false and Continue stores true in the shared gYesNo setting, and
 * each then closes the window.
 */
#include "core/ui/WindowYesNoUnsavedChanges.h"

#include <QLabel>
#include <QPushButton>

#include "core/Settings.h"
#include "platform/Controls.h"

namespace torvek {

WindowYesNoUnsavedChanges::WindowYesNoUnsavedChanges() : PromptWindow(380, 102) {
  setTitle("");
  QPushButton* no = addPushButton("PushButtonNo", "Cancel", 88, 70, 69, 20, 12);
  QPushButton* yes = addPushButton("PushButtonYes", "Continue without saving", 180, 70, 180, 20, 12);
  addStaticText("StaticTextQuestion", QString(), 102, 19, 261, 46, true, 12);
  addIconCanvas();
  connect(no, &QPushButton::clicked, this, &WindowYesNoUnsavedChanges::PushButtonNo_Action);
  connect(yes, &QPushButton::clicked, this, &WindowYesNoUnsavedChanges::PushButtonYes_Action);
}

WindowYesNoUnsavedChanges& WindowYesNoUnsavedChanges::instance() {
  return implicitInstance<WindowYesNoUnsavedChanges>();
}

void WindowYesNoUnsavedChanges::setQuestion(const std::string& utf8) {
  // The label is found by the object name the constructor gave it, so the two names must stay the
  // same.
  platform::control<QLabel>(this, "StaticTextQuestion")->setText(QString::fromStdString(utf8));
}

void WindowYesNoUnsavedChanges::PushButtonNo_Action() {
  appSettings().gYesNo = false;
  closeWindow();
}

void WindowYesNoUnsavedChanges::PushButtonYes_Action() {
  appSettings().gYesNo = true;
  closeWindow();
}

}  // namespace torvek
