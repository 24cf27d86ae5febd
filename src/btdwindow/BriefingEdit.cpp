/*
 * Builds a briefing field bounded to kMaxBTDFieldCharacters. Its refusal callback beeps for a
 * typed key and shows briefingInsertionRefused's message for anything else.
 */
#include "btdwindow/BriefingEdit.h"

#include "btd/BTDDocumentFiles.h"
#include "btd/BTDFieldRules.h"
#include "core/UiSeam.h"

namespace torvek {

platform::BoundedPlainTextEdit* newBriefingEdit(QWidget* parent) {
  auto* field = new platform::BoundedPlainTextEdit(kMaxBTDFieldCharacters, parent);
  field->onRefused = [](bool typed) { typed ? ui().beep() : ui().errorMsgBox(briefingInsertionRefused()); };
  return field;
}

}  // namespace torvek
