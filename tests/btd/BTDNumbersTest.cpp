/*
 * Checks how BTD text becomes numbers. A text's leading number is read after any blanks or TABs,
 * with 0 where none is found. Whole numbers cut toward zero and stop at the Int32 limits instead
 * of wrapping.
 */
#include <gtest/gtest.h>

#include <limits>

#include "btd/BTDNumbers.h"

using namespace torvek;

TEST(BTDNumbers, TextToNumberReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    double number;
  };
  // An exponent without digits is left off, so 12e gives 12, and 1e-999 underflows to 0.
  const Case cases[] = {
      {"", 0},        {"abc", 0},     {"12", 12},     {" 12", 12},   {"\t\t12", 12},  {"-3", -3},
      {"+4", 4},      {"12abc", 12},  {"50.0", 50},   {"2.5", 2.5},  {".5", 0.5},     {"1e3", 1000},
      {"12e", 12},    {"-", 0},       {".", 0},       {"1e-999", 0}, {"X Max", 0},    {"120 X Max", 120},
      {"007", 7},     {"-0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(btdNumberOfText(c.text), c.number) << '"' << c.text << '"';
}

TEST(BTDNumbers, WholeNumbersTruncateAndSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"2.9", 2},           {"-2.9", -2},        {"2147483647", kMax}, {"2147483648", kMax},
      {"99999999999", kMax}, {"-2147483648", kMin}, {"-99999999999", kMin}, {"1e999", kMax},
      {"-1e999", kMin},     {"100000", 100000},  {"-1", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(btdInt32OfText(c.text), c.value) << '"' << c.text << '"';
  // NaN has no whole value and gives 0.
  EXPECT_EQ(btdInt32OfNumber(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(btdDecimalText(-39), "-39");
}
