/*
 * Checks the rules behind the colour swatches of the preferences. judgeColorPick sorts a pick,
 * from the swatch's current colour and the picked one, into refused white, accepted or unchanged.
 * The two swatch tables tie each label to a Settings member, and that member's InitProperties
 * default is compared here. colorPickPrompt turns a label into the picker's prompt.
 */
#include "prefs/PrefsColorSwatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/PreferencesFile.h"

using namespace torvek;

// The message shown for white is checked where the window shows it.
TEST(PrefsColorSwatches, WhiteIsRefusedAndAnyOtherNewColourAccepted) {
  const Color white = Color::fromRgb(0xFFFFFF);
  const Color red = Color::fromRgb(0xFF0101);
  EXPECT_EQ(judgeColorPick(red, white), ColorPick::RefusedWhite);
  // Colours one byte away from white are accepted, so only the exact 0xFFFFFF is refused.
  EXPECT_EQ(judgeColorPick(red, Color::fromRgb(0xFFFFFE)), ColorPick::Accepted);
  EXPECT_EQ(judgeColorPick(red, Color::fromRgb(0xFEFFFF)), ColorPick::Accepted);
  EXPECT_EQ(judgeColorPick(red, Color::fromRgb(0x000000)), ColorPick::Accepted);
  // The swatch's own colour is no pick at all, white included.
  EXPECT_EQ(judgeColorPick(red, red), ColorPick::Unchanged);
  // Unchanged wins over the refusal: a swatch that is already white is not refused for keeping
  // white.
  EXPECT_EQ(judgeColorPick(white, white), ColorPick::Unchanged);
}

TEST(PrefsColorSwatches, EachSwatchShowsItsOwnSettingWithItsDefault) {
  Settings s;
  s.InitProperties();
  const char* const btdDefaults[] = {"000000", "0A32FF", "0014F0", "FF0101", "0014F0", "B307A8", "ED4306", "ECF3FE"};
  const char* const smDefaults[] = {"E4020E", "E4020E", "FF0A0A", "C80A14", "FFFF02",
                                    "C8C802", "000000", "FF0A0A", "FF8214"};
  // One default per swatch: a swatch added without its default fails here,
  // not by reading past the table.
  ASSERT_EQ(btdColorSwatches().size(), std::size(btdDefaults));
  ASSERT_EQ(stratMapColorSwatches().size(), std::size(smDefaults));
  // Both loops share this list, so one setting bound to two swatches fails, even when the two
  // swatches sit in different tables.
  std::vector<Color Settings::*> seen;
  auto fresh = [&seen](Color Settings::* m) {
    if (std::find(seen.begin(), seen.end(), m) != seen.end()) return false;
    seen.push_back(m);
    return true;
  };
  for (size_t i = 0; i < btdColorSwatches().size(); ++i) {
    // ColorToHex is compared as text, so the case of the hex digits must match the table.
    EXPECT_EQ(ColorToHex(s.*btdColorSwatches()[i].setting), btdDefaults[i]) << btdColorSwatches()[i].label;
    EXPECT_TRUE(fresh(btdColorSwatches()[i].setting)) << btdColorSwatches()[i].label;
  }
  for (size_t i = 0; i < stratMapColorSwatches().size(); ++i) {
    EXPECT_EQ(ColorToHex(s.*stratMapColorSwatches()[i].setting), smDefaults[i]) << stratMapColorSwatches()[i].label;
    EXPECT_TRUE(fresh(stratMapColorSwatches()[i].setting)) << stratMapColorSwatches()[i].label;
  }
  EXPECT_EQ(colorPickPrompt(btdColorSwatches()[0].label), "Select new BTD grid color");
  EXPECT_EQ(colorPickPrompt(stratMapColorSwatches()[8].label), "Select new Preview text color 'selected'");
}
