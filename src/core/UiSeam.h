#pragma once
// Everything the plain library needs from the user interface: the message
// box, the modal questions, the file and folder dialogs, the progress window
// and a turn of the event loop. The application installs the Qt
// implementation at start-up; tests install a scripted one, so no test ever
// waits on a dialog.
//
// Texts are UTF-8. Game text (Windows-1252 bytes) is converted with
// cp1252ToUtf8 before it goes into a message.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Color.h"

namespace torvek {

enum class FileDialogKind { Open, Save, Folder };

// What a file or folder dialog shows. `filter` holds file-type names joined by
// ";" ("special/BTD;any file"), as the file-type set builds them.
struct FileDialogRequest {
  std::string title{};
  std::string actionCaption{};  // the accept button's caption ("Select", "Create"); may be empty
  std::string prompt{};         // a line of guidance shown in the dialog; may be empty
  std::string filter{};
  std::string initialFolder{};  // may be empty: the folder last used for this kind of dialog
  std::string suggestedName{};  // save dialogs only; may be empty
  std::string cancelCaption{};  // the cancel button's caption; may be empty (the desktop's own)
};

class UiSeam {
 public:
  virtual ~UiSeam() = default;

  // The plain modal message box: shows message unchanged.
  virtual void errorMsgBox(const std::string& message) = 0;
  // Yes/no question; True for "Yes".
  virtual bool askUser(const std::string& question) = 0;
  // Unsaved-changes question; True for "Continue without saving".
  virtual bool askUserUnsavedChanges(const std::string& question) = 0;
  // Map-type question; answers 2, 3 or -1 (cancelled).
  virtual int askForMapType(const std::string& fileName, int expectedType, int foundType) = 0;

  // Absolute paths, or nothing when the user cancelled.
  virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> selectFolder(const FileDialogRequest& request) = 0;

  // The desktop's colour picker, preset to preset, with prompt as its title:
  // the colour chosen, or nothing when the user cancelled. Without a picker
  // (the quiet seam) nothing is chosen.
  virtual std::optional<Color> selectColor(Color preset, const std::string& prompt);

  virtual void progressStart(int32_t maximum, const std::string& caption, bool cancellable) = 0;
  virtual void progressGo(int32_t value) = 0;
  virtual void progressClose() = 0;

  // Lets pending paint and timer events run during a long loop; never user
  // input, so no other command can start in the middle of this one. Cheap
  // to call often: the implementation throttles itself.
  virtual void yieldTurn() = 0;
  virtual void beep() = 0;
};

// The installed implementation. Before anything is installed, a quiet one
// answers every question with "No"/"Cancel" and writes messages to stderr.
UiSeam& ui();
// Installs impl (not owned); nullptr puts the quiet one back.
void setUi(UiSeam* impl);

}  // namespace torvek
