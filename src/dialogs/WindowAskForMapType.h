#pragma once
// The map-type question window: which data format to load a map picture
// with. "Load" writes 2 (Close Combat 2) or 3 (CC3/CC4/CC5 or newer) into
// gAskForMapType, "Cancel" -1. Return presses "Load".

#include <string>

#include "dialogs/PromptWindow.h"

namespace torvek {

// "File: "..."." sentence naming the expected and the found format.
std::string mapTypeProblemText(const std::string& fileName, int32_t expectedType, int32_t foundType);

class WindowAskForMapType : public PromptWindow {
  Q_OBJECT

 public:
  WindowAskForMapType();
  static WindowAskForMapType& instance();

  void setProblem(const std::string& utf8);
  void setExpectedType(int32_t expectedType);

 protected:
  bool eventKeyDown(QKeyEvent* event) override;

 private:
  void PushButtonCancel_Action();
  void PushButtonLoad_Action();
};

}  // namespace torvek
