#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "btd/VLDialogRules.h"

using namespace torvek;

// What the "Exit to Map#" field gives; a text that is no exit code is
// refused, and a whole number beyond a VL's Int32 is told as typed with the
// range, never stored as the range's limit.
TEST(VLDialogRules, TheExitFieldGivesAnExitCodeOrTellsWhyNot) {
  const std::string notWhole =
      "The exit to map must be a whole number: the number of a map, -3 or -4 for an entry VL, or -1 (or nothing) "
      "for no exit.";
  const auto outOfRange = [](const std::string& typed) {
    return "The exit to map " + typed + " is out of range: it must be a whole number from -2147483648 to " +
           "2147483647.";
  };
  struct Case {
    const char* text;
    std::optional<int32_t> exit;
    std::string refusal;
  };
  const Case cases[] = {
      {"", -1, ""},
      {"  ", -1, ""},
      {"-3", -3, ""},
      {" 12 ", 12, ""},
      {"-3.0", -3, ""},
      {"5e1", 50, ""},
      {"2147483647", 2147483647, ""},
      {"-2147483648", -2147483647 - 1, ""},
      {"north", std::nullopt, notWhole},
      {"1.5", std::nullopt, notWhole},
      {"1e-400", std::nullopt, notWhole},
      {"99999999999", std::nullopt, outOfRange("99999999999")},
      {" 2147483648 ", std::nullopt, outOfRange("2147483648")},
      {"-2147483649", std::nullopt, outOfRange("-2147483649")},
      {"1e10", std::nullopt, outOfRange("1e10")},
  };
  for (const Case& c : cases) {
    const VLExitOfField field = vlExitOfDialogField(c.text);
    EXPECT_EQ(field.exit, c.exit) << '"' << c.text << '"';
    EXPECT_EQ(field.refusal, c.refusal) << '"' << c.text << '"';
  }
}
