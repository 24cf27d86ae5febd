#pragma once
// The message box and the three questions as the user sees them: the
// question windows shown modally, answering through gYesNo and
// gAskForMapType. The program reaches them through ui() (AppUi installs
// them), so tests can answer instead.

#include <cstdint>
#include <memory>
#include <string>

class QMessageBox;

namespace torvek {

// The desktop's modal message box with message unchanged (no prefix, no
// title of our own beyond the program's name), with the warning icon, over
// the window the user works in.
void showMessageBox(const std::string& message);
// That box, not yet shown.
std::unique_ptr<QMessageBox> buildMessageBox(const std::string& message);
// True for "Yes". The window is 102 pixels high for questions under 100
// characters, else 160.
bool askUserInWindow(const std::string& question);
// True for "Continue without saving".
bool askUserUnsavedChangesInWindow(const std::string& question);
// 2, 3 or -1 (cancelled); the radio button of the expected type starts on.
int32_t askForMapTypeInWindow(const std::string& fileName, int32_t expectedType, int32_t foundType);

}  // namespace torvek
