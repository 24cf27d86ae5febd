#pragma once
// The yes/no question window. Its buttons write the answer into gYesNo and
// close it; the question text follows the window's height (buttons 40
// pixels above the bottom edge, the text ending at their top).

#include <string>

#include "core/ui/PromptWindow.h"

namespace torvek {

class WindowYesNoCancel : public PromptWindow {
  Q_OBJECT

 public:
  WindowYesNoCancel();
  // The open instance, or a new one built from the layout.
  static WindowYesNoCancel& instance();

  void setQuestion(const std::string& utf8);
  // The resize rule; also run after code sets the height.
  void Event_Resized();

 protected:
  void eventResized() override { Event_Resized(); }

 private:
  void PushButtonNo_Action();
  void PushButtonYes_Action();
};

}  // namespace torvek
