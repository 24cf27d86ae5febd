/*
 * Records each UiSeam call into its log and answers by popping the front of its queue. Both yes/no
 * questions share one queue through nextYesNo, and the three file dialogs share pathAnswers
 * through nextPath, so a test scripts answers in the order the code asks. An empty queue adds a
 * non-fatal gtest failure and returns false, -1 or nothing.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace torvek::test {

void ScriptedUi::errorMsgBox(const std::string& message) { messages.push_back(message); }

bool ScriptedUi::nextYesNo(const std::string& question) {
  // Logged before the queue is checked, so an unscripted question still shows in questions.
  questions.push_back(question);
  if (yesNoAnswers.empty()) {
    ADD_FAILURE() << "unscripted question: " << question;
    return false;
  }
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

bool ScriptedUi::askUser(const std::string& question) { return nextYesNo(question); }

bool ScriptedUi::askUserUnsavedChanges(const std::string& question) { return nextYesNo(question); }

int ScriptedUi::askForMapType(const std::string& fileName, int, int) {
  // Expected and found types are not logged, and the entry shares the questions log with the
  // yes/no questions.
  questions.push_back("map type: " + fileName);
  if (mapTypeAnswers.empty()) {
    ADD_FAILURE() << "unscripted map-type question for " << fileName;
    return -1;
  }
  const int answer = mapTypeAnswers.front();
  mapTypeAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::nextPath(const char* kind, const FileDialogRequest& request) {
  // Pushed together, so dialogs and dialogKinds stay the same length.
  dialogs.push_back(request);
  dialogKinds.emplace_back(kind);
  if (pathAnswers.empty()) {
    ADD_FAILURE() << "unscripted " << kind << " dialog: " << request.title;
    return std::nullopt;
  }
  // A queued nullopt is returned as a cancel, without a failure.
  auto answer = pathAnswers.front();
  pathAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::openFile(const FileDialogRequest& r) { return nextPath("open", r); }
std::optional<std::string> ScriptedUi::saveFile(const FileDialogRequest& r) { return nextPath("save", r); }
std::optional<std::string> ScriptedUi::selectFolder(const FileDialogRequest& r) { return nextPath("folder", r); }

std::optional<Color> ScriptedUi::selectColor(Color preset, const std::string& prompt) {
  colorPrompts.push_back(prompt);
  colorPresets.push_back(preset);
  if (colorAnswers.empty()) {
    ADD_FAILURE() << "unscripted colour picker: " << prompt;
    return std::nullopt;
  }
  auto answer = colorAnswers.front();
  colorAnswers.pop_front();
  return answer;
}

void ScriptedUi::progressStart(int32_t maximum, const std::string& caption, bool cancellable) {
  progress.push_back("start " + std::to_string(maximum) + " " + caption + " " + (cancellable ? "1" : "0"));
}

void ScriptedUi::progressGo(int32_t value) { progress.push_back("go " + std::to_string(value)); }

void ScriptedUi::progressClose() { progress.push_back("close"); }

}  // namespace torvek::test
