/*
 * Keeps the swatch tables of the two colour tabs, each built once on first call and returned by
 * reference, so every caller sees the same array in the same order. Each entry pairs a label with
 * a pointer to the Settings member it shows. judgeColorPick sorts a picked colour into no change,
 * refused white or accepted, and colorPickPrompt builds the picker's prompt from a swatch label.
 */
#include "prefs/PrefsColorSwatches.h"

namespace torvek {

// Eight entries, two fewer than kColorSwatchSlots, so slots 8 and 9 of the BTD tab stay hidden.
const std::array<ColorSwatch, 8>& btdColorSwatches() {
  static const std::array<ColorSwatch, 8> swatches{{
      {"BTD grid color", &Settings::gGridColor},
      {"BTD cursor-rect color", &Settings::gGridCursorColor},
      {"VL 'normal' color", &Settings::gGridVLColorNormal},
      {"VL 'outside' color", &Settings::gGridVLColorOutside},
      {"Exit-to-map VL color", &Settings::gGridVLColorMapExit},
      {"Entry-VL (WaR/TLD/LSA) color", &Settings::gGridVLColorEntryExitWaR},
      {"Entry-VL (CC4/5) color", &Settings::gGridVLColorEntryExitCC4},
      {"Listbox bkcolor for every 2nd row", &Settings::gListSepColor1},
  }};
  return swatches;
}

// Nine entries: only slot 9 of the StratMap tab stays hidden.
const std::array<ColorSwatch, 9>& stratMapColorSwatches() {
  static const std::array<ColorSwatch, 9> swatches{{
      {"StratMap.txt map highlight color", &Settings::gSMListHigh1Color},
      {"StratMap.txt h/w-differences bkcolor", &Settings::gSMListDiffColor},
      {"Preview gadg-rect color", &Settings::gSMViewRectColor},
      {"Preview highlight-rect color #1", &Settings::gSMViewHigh1Color},
      {"Preview highlight-rect color #2", &Settings::gSMViewHigh2Color},
      {"Preview highlight-rect color #3", &Settings::gSMViewHigh3Color},
      {"Preview highlight-rect color #4", &Settings::gSMViewHigh4Color},
      {"Preview text color 'unselected'", &Settings::gSMViewTextInactiveColor},
      {"Preview text color 'selected'", &Settings::gSMViewTextActiveColor},
  }};
  return swatches;
}

std::string colorPickPrompt(const std::string& label) { return "Select new " + label; }

ColorPick judgeColorPick(Color current, Color chosen) {
  // The swatch's own colour first: choosing white again over white is no
  // refusal, just nothing.
  if (chosen == current) return ColorPick::Unchanged;
  // Only exact white is refused; a near white such as (255, 255, 254) is accepted.
  if (chosen == Color(255, 255, 255)) return ColorPick::RefusedWhite;
  return ColorPick::Accepted;
}

}  // namespace torvek
