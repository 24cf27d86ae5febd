#pragma once
// The number fields of the preferences window: what a typed text stores and
// what the field shows afterwards. Every edit of the text runs the rule at
// once, so the field always shows the number that is stored.
//
//   - briefing limit: the leading number of the text, any Int32 (saturated);
//   - map value weights: likewise, kept within the weights the preferences
//     file reads back (and that 255 victory locations cannot overflow);
//   - coordinate rectangle width and height: an edit that leaves the number
//     as it was changes nothing, not even the text ("12.", "012", "12x");
//     0, a negative number or no number gives 12; sizes stay within what the
//     preview can draw.
// The bounds are those the preferences file reads back (kMaxMapValueWeight,
// kMaxCoordRectSize), so a stored value survives a restart.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvek {

enum class PrefsNumberField { BriefingLimit, MapValueWeight, CoordRectSize };

struct NumberFieldEdit {
  int32_t stored = 0;  // the setting after the edit
  std::string shown;   // the field's text after the edit
  // The setting takes a value other than the old one (only then are the
  // windows asked to take it).
  bool changed = false;
};

// What a rectangle size of 0 or below, or no number, becomes.
inline constexpr int32_t kCoordRectSizeFallback = 12;
// The edit of field, which held old, to the text typed.
NumberFieldEdit editNumberField(PrefsNumberField field, int32_t old, std::string_view typed);

// The text a number field shows for a stored value: decimal digits, "-" for
// negative values.
std::string numberFieldText(int32_t value);

}  // namespace torvek
