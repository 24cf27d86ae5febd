/*
 * Checks the number helpers the map lists share: how many digits map numbers are padded to for a
 * count of maps, zero-padded formatting, and reading a map number out of a reference cell's text.
 */
#include "stratmap/MapNumbers.h"

#include <gtest/gtest.h>

using namespace torvek;

TEST(MapNumbers, DigitsFollowTheMapCount) {
  // The width is that of the highest number, which is the count minus one, with one digit at
  // least. So 11 maps run 0 to 10 and need two digits, and the width stays at four even for 99999
  // maps.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1},    {1, 1},    {10, 1},   {11, 2},
                                               {100, 2},  {101, 3},  {1000, 3}, {1001, 4},
                                               {99999, 4}};
  for (const auto& [rows, digits] : cases) EXPECT_EQ(mapNumberDigits(rows), digits) << rows;
}

TEST(MapNumbers, Formatting) {
  EXPECT_EQ(formatWithDigits(7, 2), "07");
  EXPECT_EQ(formatWithDigits(123, 2), "123");
  EXPECT_EQ(formatWithDigits(0, 1), "0");
  // The sign goes before the padding, and a number wider than the digits asked for is not cut.
  EXPECT_EQ(formatWithDigits(-7, 2), "-07");
  EXPECT_EQ(formatWithDigits(INT64_MIN, 1), "-9223372036854775808");
  EXPECT_EQ(patternDigits("00"), 2);
  EXPECT_EQ(patternDigits(""), 1);
}

TEST(MapNumbers, ReferencesNeedANumber) {
  struct Case {
    const char* text;
    std::optional<int32_t> map;
  };
  // Spaces, a sign and leading zeros may come before the digits. A text with no digits, or one
  // starting with '#', is no number. Otherwise the fraction is dropped ("2.9" gives 2, ".5" gives
  // 0), trailing letters are ignored, and values past 32 bits clamp to INT32_MAX or INT32_MIN.
  const Case cases[] = {{"5", 5},         {"05", 5},      {"005", 5},    {" 7", 7},
                        {"-1", -1},       {"2.9", 2},     {"12abc", 12}, {".5", 0},
                        {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt},
                        {" ", std::nullopt}, {"#3", std::nullopt},  {"99999999999", INT32_MAX},
                        {"-05", -5},      {"-0", 0},      {"0000000000000000042", 42},
                        {"-2147483649", INT32_MIN}, {"1234567890123456", INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(mapReference(c.text), c.map) << '"' << c.text << '"';
}

TEST(MapNumbers, NumberText) {
  EXPECT_EQ(numberToText(7), "7");
  EXPECT_EQ(numberToText(-3), "-3");
  EXPECT_EQ(numberToText(2.5), "2.5");
}
