/*
 * Applies each field's rule to the typed text and reports the stored value, the text to show and
 * whether the setting moved. Apart from a rectangle-size edit that leaves the number as it was,
 * the shown text is rebuilt from the stored value.
 */
#include "prefs/PrefsFieldRules.h"

#include <algorithm>

#include "core/PreferencesFile.h"
#include "core/TextNumbers.h"

namespace torvek {

std::string numberFieldText(int32_t value) { return std::to_string(value); }

NumberFieldEdit editNumberField(PrefsNumberField field, int32_t old, std::string_view typed) {
  NumberFieldEdit edit;
  int32_t value = 0;
  switch (field) {
    case PrefsNumberField::BriefingLimit:
      value = textToInt32(typed);
      break;
    case PrefsNumberField::MapValueWeight:
      value = std::clamp(textToInt32(typed), -kMaxMapValueWeight, kMaxMapValueWeight);
      break;
    case PrefsNumberField::CoordRectSize: {
      // Compared before any conversion: "12.0" over 12 is no edit at all.
      const double number = textToNumber(typed);
      // This early return leaves changed false and keeps the typed text as it stands.
      if (number == static_cast<double>(old)) {
        edit.stored = old;
        edit.shown = std::string(typed);
        return edit;
      }
      value = numberToInt32(number);
      // Example: "0", "-3" or "abc" stores 12; a number above kMaxCoordRectSize stores
      // kMaxCoordRectSize.
      value = value <= 0 ? kCoordRectSizeFallback : std::min(value, kMaxCoordRectSize);
      break;
    }
  }
  edit.stored = value;
  edit.shown = numberFieldText(value);
  edit.changed = value != old;
  return edit;
}

}  // namespace torvek
