/*
 * Builds the unsaved-changes question from fixed rectangles: "Cancel" is the no-button, answering
 * false, and the wider "Continue without saving" is the yes-button, answering true.
 */
#include "dialogs/WindowYesNoUnsavedChanges.h"

namespace torvek {

WindowYesNoUnsavedChanges::WindowYesNoUnsavedChanges() : YesNoWindow(380, 102) {
  setTitle(programName());
  addYesNoControls("Cancel", QRect(88, 70, 69, 20), "Continue without saving", QRect(180, 70, 180, 20),
                   QRect(102, 19, 261, 46));
}

WindowYesNoUnsavedChanges& WindowYesNoUnsavedChanges::instance() {
  return implicitInstance<WindowYesNoUnsavedChanges>();
}

}  // namespace torvek
