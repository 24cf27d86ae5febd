#pragma once
// A briefing's text field, in the BTD window and in the window that edits a
// briefing at length.

#include <QWidget>

#include "platform/BoundedPlainTextEdit.h"

namespace torvek {

// Held to the length a BTD's value may have (a longer briefing would stall
// the window as it is laid out); what it refuses is told: a key with a
// beep, a paste or a drop with the message.
platform::BoundedPlainTextEdit* newBriefingEdit(QWidget* parent);

}  // namespace torvek
