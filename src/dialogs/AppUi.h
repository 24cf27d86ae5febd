#pragma once
// The dialog seam of the running program: the message box and the question
// windows, the desktop's file dialogs, the progress window and the turns of
// the event loop. Start-up installs it with setUi().

#include "core/UiSeam.h"

namespace torvek {

class AppUi final : public UiSeam {
 public:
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
  void yieldTurn() override;
  void beep() override;
};

}  // namespace torvek
