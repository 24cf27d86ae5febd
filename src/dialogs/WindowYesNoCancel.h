#pragma once
// The yes/no question window ("No", "Yes"). The question text follows the
// window's height: buttons 40 pixels above the bottom edge, the text ending
// at their top.

#include "dialogs/YesNoWindow.h"

namespace torvek {

class WindowYesNoCancel : public YesNoWindow {
  Q_OBJECT

 public:
  WindowYesNoCancel();
  // The open instance, or a new one built from the layout.
  static WindowYesNoCancel& instance();

  // The resize rule; also run after code sets the height.
  void Event_Resized();

 protected:
  void eventResized() override { Event_Resized(); }
};

}  // namespace torvek
