/*
 * Builds the bounded one-line value fields and reports what they refuse. newValueLineEdit keeps
 * its own copy of the value's name in the refusal callback. That callback passes through
 * tellValueInsertionRefused, which beeps for a typed key and otherwise shows the sentence built by
 * valueInsertionRefused.
 */
#include "btdwindow/ValueLineEdit.h"

#include "btd/BTDDocumentFiles.h"
#include "core/UiSeam.h"

namespace torvek {

std::string valueInsertionRefused(const std::string& what) {
  return "The text was not inserted: " + what + " holds at most " + std::to_string(kMaxBTDFieldCharacters) +
         " characters.";
}

void tellValueInsertionRefused(bool typed, const std::string& what) {
  typed ? ui().beep() : ui().errorMsgBox(valueInsertionRefused(what));
}

platform::BoundedLineEdit* newValueLineEdit(QWidget* parent, const std::string& what) {
  auto* field = new platform::BoundedLineEdit(kMaxBTDFieldCharacters, parent);
  field->onRefused = [what](bool typed) { tellValueInsertionRefused(typed, what); };
  return field;
}

}  // namespace torvek
