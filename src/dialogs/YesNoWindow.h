#pragma once
// What the two yes/no question windows share: the question in
// "StaticTextQuestion", the left-hand button "PushButtonNo" answering False
// and the right-hand "PushButtonYes" True. A button writes its answer into
// gYesNo and closes the window; the close box leaves the preset False.

#include <QRect>
#include <string>

#include "dialogs/PromptWindow.h"

namespace torvek {

class YesNoWindow : public PromptWindow {
  Q_OBJECT

 public:
  void setQuestion(const std::string& utf8);
  // Presets gYesNo to False, shows question modally and answers gYesNo once
  // the window has closed.
  bool ask(const std::string& question);

 protected:
  YesNoWindow(int width, int height);
  // The buttons, the question and the alert icon, created in that order
  // (size-12 texts).
  void addYesNoControls(const char* noCaption, const QRect& no, const char* yesCaption, const QRect& yes,
                        const QRect& question);

 private:
  void PushButtonNo_Action();
  void PushButtonYes_Action();
};

}  // namespace torvek
