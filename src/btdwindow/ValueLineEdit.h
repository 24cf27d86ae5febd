#pragma once
// The one-line fields of a BTD's values (version, map index, map name) and
// the VL list's cell editor, held to the length a BTD's value may have, as
// the briefing fields are (BriefingEdit.h): what a save would refuse is
// refused as it is typed, pasted or dropped, whole, never cut short. A
// refusal is told as a briefing field's is: a key with a beep, a paste or a
// drop with the message naming the value.

#include <QWidget>
#include <string>

#include "platform/BoundedLineEdit.h"

namespace torvek {

// "The text was not inserted: a map name holds at most 16384 characters."
std::string valueInsertionRefused(const std::string& what);
// Tells a refusal of the bound; what names the value ("a map name").
void tellValueInsertionRefused(bool typed, const std::string& what);

platform::BoundedLineEdit* newValueLineEdit(QWidget* parent, const std::string& what);

}  // namespace torvek
