#pragma once
// A UiSeam that answers from queues the test fills in and records what was
// shown and asked. Installing it (ScopedScriptedUi) makes every message box,
// question, dialog and progress call of the code under test visible to the
// test, and nothing ever blocks. An answer the script lacks fails the test
// and answers "No"/"Cancel".

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/UiSeam.h"

namespace torvek::test {

class ScriptedUi : public UiSeam {
 public:
  // Answers, consumed front first.
  std::deque<bool> yesNoAnswers;           // askUser and askUserUnsavedChanges
  std::deque<int> mapTypeAnswers;          // askForMapType
  std::deque<std::optional<std::string>> pathAnswers;  // open, save and folder dialogs
  std::deque<std::optional<Color>> colorAnswers;       // colour picker (nothing: cancelled)

  // What happened, in order.
  std::vector<std::string> messages;       // errorMsgBox texts
  std::vector<std::string> questions;      // askUser / askUserUnsavedChanges texts
  std::vector<FileDialogRequest> dialogs;  // every file or folder dialog
  std::vector<std::string> dialogKinds;    // "open", "save" or "folder", parallel to dialogs
  std::vector<std::string> progress;       // "start 10 Extract GDG 0", "go 3", "close"
  std::vector<std::string> colorPrompts;   // every colour picker's prompt
  std::vector<Color> colorPresets;         // and the colour it started with
  int yields = 0;
  int beeps = 0;

  void errorMsgBox(const std::string& message) override;
  bool askUser(const std::string& question) override;
  bool askUserUnsavedChanges(const std::string& question) override;
  int askForMapType(const std::string& fileName, int expectedType, int foundType) override;
  std::optional<std::string> openFile(const FileDialogRequest& request) override;
  std::optional<std::string> saveFile(const FileDialogRequest& request) override;
  std::optional<std::string> selectFolder(const FileDialogRequest& request) override;
  std::optional<Color> selectColor(Color preset, const std::string& prompt) override;
  void progressStart(int32_t maximum, const std::string& caption, bool cancellable) override;
  void progressGo(int32_t value) override;
  void progressClose() override;
  void yieldTurn() override { ++yields; }
  void beep() override { ++beeps; }

 private:
  bool nextYesNo(const std::string& question);
  std::optional<std::string> nextPath(const char* kind, const FileDialogRequest& request);
};

// Installs a ScriptedUi for the lifetime of the object.
class ScopedScriptedUi : public ScriptedUi {
 public:
  ScopedScriptedUi() { setUi(this); }
  ~ScopedScriptedUi() override { setUi(nullptr); }
};

}  // namespace torvek::test
