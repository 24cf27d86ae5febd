#pragma once
// The colour swatches of the preferences window: which setting each swatch
// shows, the label under it, and the rule a colour picked for it must pass.

#include <array>
#include <string>
#include <string_view>

#include "core/Color.h"
#include "core/Settings.h"

namespace torvek {

struct ColorSwatch {
  const char* label;              // the text under the swatch
  Color Settings::* setting;      // the colour it shows and sets
};

// Each tab lays out ten swatches; the elements beyond its table stay hidden.
inline constexpr int kColorSwatchSlots = 10;
const std::array<ColorSwatch, 8>& btdColorSwatches();
const std::array<ColorSwatch, 9>& stratMapColorSwatches();

// The text of the message that refuses white.
inline constexpr std::string_view kWhiteColorRefused =
    "sorry, white color is reserved for transparency, dont use it!";

// The colour picker's prompt for the swatch labelled label.
std::string colorPickPrompt(const std::string& label);

enum class ColorPick {
  Unchanged,     // the swatch's own colour again: nothing happens, silently
  RefusedWhite,  // exact white is the transparent colour of gadget images
  Accepted,
};
ColorPick judgeColorPick(Color current, Color chosen);

}  // namespace torvek
