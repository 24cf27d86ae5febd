#pragma once
// The unsaved-changes question window: "Cancel" or "Continue without
// saving", written into gYesNo. It keeps its layout size.

#include <string>

#include "core/ui/PromptWindow.h"

namespace torvek {

class WindowYesNoUnsavedChanges : public PromptWindow {
  Q_OBJECT

 public:
  WindowYesNoUnsavedChanges();
  static WindowYesNoUnsavedChanges& instance();

  void setQuestion(const std::string& utf8);

 private:
  void PushButtonNo_Action();
  void PushButtonYes_Action();
};

}  // namespace torvek
