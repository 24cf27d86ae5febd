#pragma once
// The tabs of the preferences window, by their place in its tab panel.
// Other windows name the tab they want the preferences window shown at.

namespace torvek {

enum class PrefsTab : int {
  General = 0,
  BTDInput = 1,
  BTDColors = 2,
  StratMapLists = 3,
  StratMapColors = 4,
};
inline constexpr int kPrefsTabCount = 5;

}  // namespace torvek
