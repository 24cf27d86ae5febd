/*
 * Lays out and runs the yes/no question that its two subclasses share. addYesNoControls must run
 * in the subclass constructor before setQuestion or ask, because both find the question label by
 * its name. ask presets the shared gYesNo to false and shows the window modally; a button handler
 * then overwrites gYesNo before it closes the window.
 */
#include "dialogs/YesNoWindow.h"

#include <QLabel>
#include <QPushButton>

#include "core/Settings.h"
#include "platform/Controls.h"

namespace torvek {

YesNoWindow::YesNoWindow(int width, int height) : PromptWindow(width, height) {}

void YesNoWindow::addYesNoControls(const char* noCaption, const QRect& no, const char* yesCaption,
                                   const QRect& yes, const QRect& question) {
  // Each text is size 12. The names given here are what setQuestion and the subclasses' resize
  // code use to find these controls.
  QPushButton* noButton = addPushButton("PushButtonNo", noCaption, no.x(), no.y(), no.width(), no.height(), 12);
  QPushButton* yesButton =
      addPushButton("PushButtonYes", yesCaption, yes.x(), yes.y(), yes.width(), yes.height(), 12);
  addStaticText("StaticTextQuestion", QString(), question.x(), question.y(), question.width(), question.height(),
                true, 12);
  addIconCanvas();
  connect(noButton, &QPushButton::clicked, this, &YesNoWindow::PushButtonNo_Action);
  connect(yesButton, &QPushButton::clicked, this, &YesNoWindow::PushButtonYes_Action);
}

void YesNoWindow::setQuestion(const std::string& utf8) {
  platform::control<QLabel>(this, "StaticTextQuestion")->setText(QString::fromStdString(utf8));
}

bool YesNoWindow::ask(const std::string& question) {
  Settings& s = appSettings();
  s.gYesNo = false;
  setQuestion(question);
  showModal();
  return s.gYesNo;
}

void YesNoWindow::PushButtonNo_Action() {
  appSettings().gYesNo = false;
  closeWindow();
}

void YesNoWindow::PushButtonYes_Action() {
  appSettings().gYesNo = true;
  closeWindow();
}

}  // namespace torvek
