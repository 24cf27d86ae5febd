/*
 * Shows the message box and the three question windows. Each question window is reached through
 * its instance() and shown modally. Its answer is read once the window has closed: from the return
 * of ask, or, for the map type, from gAskForMapType in the settings.
 */
#include "dialogs/Prompts.h"

#include <QMessageBox>

#include "core/Settings.h"
#include "dialogs/PromptWindow.h"
#include "dialogs/WindowAskForMapType.h"
#include "dialogs/WindowYesNoCancel.h"
#include "dialogs/WindowYesNoUnsavedChanges.h"
#include "platform/Window.h"

namespace torvek {

std::unique_ptr<QMessageBox> buildMessageBox(const std::string& message) {
  // The program's messages are errors and warnings.
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromStdString(programName()),
                                           QString::fromStdString(message), QMessageBox::Ok,
                                           platform::Window::frontWindow());
  box->setTextFormat(Qt::PlainText);  // messages quote file names and paths literally
  return box;
}

void showMessageBox(const std::string& message) { buildMessageBox(message)->exec(); }

bool askUserInWindow(const std::string& question) {
  // Example: a 120-character question makes the window 160 high, and a later 40-character one sets
  // it back to 102; the height is changed only when it differs.
  const int height = characterCount(question) < 100 ? 102 : 160;
  WindowYesNoCancel& window = WindowYesNoCancel::instance();
  if (window.windowHeight() != height) {
    window.setWindowHeight(height);
    // A hidden window hears of its new size only when shown.
    window.Event_Resized();
  }
  return window.ask(question);
}

bool askUserUnsavedChangesInWindow(const std::string& question) {
  return WindowYesNoUnsavedChanges::instance().ask(question);
}

int32_t askForMapTypeInWindow(const std::string& fileName, int32_t expectedType, int32_t foundType) {
  Settings& s = appSettings();
  WindowAskForMapType& window = WindowAskForMapType::instance();
  window.setExpectedType(expectedType);
  // Reset to -1 before showing, because only the two buttons write an answer; a window closed with
  // Escape or the close box then reads as cancelled.
  s.gAskForMapType = -1;
  window.setProblem(mapTypeProblemText(fileName, expectedType, foundType));
  window.showModal();
  return s.gAskForMapType;
}

}  // namespace torvek
