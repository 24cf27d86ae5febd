#pragma once
// The unsaved-changes question window: "Cancel" or "Continue without
// saving". It keeps its layout size.

#include "dialogs/YesNoWindow.h"

namespace torvek {

class WindowYesNoUnsavedChanges : public YesNoWindow {
  Q_OBJECT

 public:
  WindowYesNoUnsavedChanges();
  static WindowYesNoUnsavedChanges& instance();
};

}  // namespace torvek
