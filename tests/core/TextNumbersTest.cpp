/*
 * Tests number parsing from text. textToInt32 and textToNumber read a leading number and ignore
 * what follows, with textToInt32 saturating to the Int32 range. isPlainInteger, wholeNumberValue
 * and wholeInt32 take the whole text as a number or give nothing. Whether a value is whole is
 * judged from its written digits and exponent, not from a rounded double. Parsing must not depend
 * on the process's numeric locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/TextNumbers.h"

using namespace torvek;

TEST(TextNumbers, ReadsTheLeadingNumberAndSaturates) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* text;
    int32_t value;
  };
  // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. A dangling exponent is
  // ignored, so 1e gives 1. Values past either end, 1e999 included, stick at kMax or kMin. nan,
  // inf, hex and a leading point all read as 0.
  const Case cases[] = {
      {"12", 12},          {"  -5", -5},       {"+7", 7},
      {"12abc", 12},       {"abc", 0},         {"", 0},
      {"3.9", 3},          {"-3.9", -3},       {"1e3", 1000},
      {"1e", 1},           {"2147483647", kMax}, {"2147483648", kMax},
      {"-2147483648", kMin}, {"-99999999999999999999", kMin},
      {"1e999", kMax},     {"nan", 0},         {"inf", 0},
      {"0x10", 0},         {".5", 0},          {"-", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(textToInt32(c.text), c.value) << c.text;
  // NaN becomes 0 and negative infinity becomes the lowest Int32, matching the saturation of text.
  EXPECT_EQ(numberToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(numberToInt32(-std::numeric_limits<double>::infinity()), kMin);
}

TEST(TextNumbers, FractionsExponentsAndTrailingWords) {
  struct Case {
    const char* text;
    double number;
  };
  // A number after leading blanks or tabs is read up to the first byte that cannot continue it, so
  // 120 X Max gives 120 and 12e gives 12. 1e-999 underflows to 0. Since -0.0 equals 0, the -0 case
  // does not check the sign.
  const Case cases[] = {
      {"", 0},        {"abc", 0},     {"12", 12},     {" 12", 12},   {"\t\t12", 12},  {"-3", -3},
      {"+4", 4},      {"12abc", 12},  {"50.0", 50},   {"2.5", 2.5},  {".5", 0.5},     {"1e3", 1000},
      {"12e", 12},    {"-", 0},       {".", 0},       {"1e-999", 0}, {"X Max", 0},    {"120 X Max", 120},
      {"007", 7},     {"-0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(TextNumbers, PlainInteger) {
  // Surrounding whitespace and one sign are allowed. A point, an exponent, another byte or an
  // inner blank makes the text no plain integer.
  for (const char* yes : {"0", "-5", "+12", " 42\t"}) EXPECT_TRUE(isPlainInteger(yes)) << yes;
  for (const char* no : {"", " ", "-", "1.5", "1e3", "12abc", "0x1F", "1 2"}) EXPECT_FALSE(isPlainInteger(no)) << no;
}

// A number whose value is whole, however it is written, and nothing else.
TEST(TextNumbers, WholeNumber) {
  // Any notation counts if its value has no fraction: 50. and .0 are whole, and 1e400 is whole yet
  // overflows to infinity.
  const std::pair<const char*, double> whole[] = {
      {"0", 0},      {"-5", -5},      {"+12", 12},  {" 42\t", 42},     {"50.0", 50},    {"50.", 50},
      {".0", 0},     {"5e1", 50},     {"0.5E+2", 50}, {"-1e0", -1},    {"2500e-2", 25}, {"99999999999", 99999999999.0},
      {"1e400", std::numeric_limits<double>::infinity()},
  };
  for (const auto& [text, value] : whole) EXPECT_EQ(wholeNumberValue(text), value) << text;
  // Unlike textToNumber, the whole text must be the number, so 1e, 1e+, a bare sign or point, inf
  // and nan all give nothing.
  for (const char* no : {"", " ", "-", ".", "+.", "1.5", "1e-1", "12abc", "0x1F", "1 2", "ten", "1e", "1e+", "e5",
                         "inf", "nan", "--1", "1.2.3"}) {
    EXPECT_EQ(wholeNumberValue(no), std::nullopt) << no;
    EXPECT_EQ(wholeInt32(no), std::nullopt) << no;
  }
  EXPECT_EQ(wholeInt32(" -5\t"), -5);
  EXPECT_EQ(wholeInt32("12.000"), 12);
}

// Whether a number is whole is read from its digits, with the exponent
// applied: a double would round a tiny fraction away or underflow to 0.
TEST(TextNumbers, AWholeNumberIsJudgedByItsDigitsNotByTheRoundedValue) {
  struct Case {
    const char* text;
    std::optional<double> value;  // nothing: not whole
  };
  // Digits and exponent are combined before judging. 2500e-2 is 25 and 1.2300e2 is 123, but
  // 12301e-2 is 123.01. 5.0000000000000000001 rounds to 5.0 as a double yet has a nonzero digit.
  // 1e-400 underflows to 0 yet is not zero. Zero digits with any exponent stay whole.
  const Case cases[] = {
      // Stored files rely on these.
      {"5.0", 5},
      {"5e2", 500},
      {"+5", 5},
      {"50.000", 50},
      {"0.5e2", 50},
      {"2500e-2", 25},
      {"0e-400", 0},
      {"-0.000e-999", 0},
      {"1.2300e2", 123},
      {"12300e-2", 123},
      {"1e22", 1e22},
      {"00010", 10},
      // A fraction a double loses, and an underflow.
      {"5.0000000000000000001", std::nullopt},
      {"4.9999999999999999999", std::nullopt},
      {"1e-400", std::nullopt},
      {"-1e-400", std::nullopt},
      {"0.0000000000000000000001e21", std::nullopt},
      {"12301e-2", std::nullopt},
      {"1.5e0", std::nullopt},
      {"123e-99999999999999999999", std::nullopt},
      // An exponent with more digits than any number.
      {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeNumberValue(c.text), c.value) << '"' << c.text << '"';
}

// A whole number beyond the Int32 range is no Int32: never bent to a limit.
TEST(TextNumbers, AWholeNumberBeyondTheInt32RangeIsNoInt32) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Unlike textToInt32, which saturates, wholeInt32 gives nothing one past either limit,
  // 2147483648 and -2147483649, and for 1e10.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"2147483647", kMax},        {"-2147483648", kMin},        {"2147483647.0", kMax},
      {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999", std::nullopt},
      {"1e10", std::nullopt},      {"1e400", std::nullopt},       {"-0", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(wholeInt32(text), value) << text;
}

TEST(TextNumbers, DecimalPointWhateverTheProcessLocale) {
  // The GUI toolkit adopts the user's locale, where the decimal mark may be a comma.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // Two spellings of the German locale name are tried. If both fail, setlocale leaves the locale
  // unchanged and the test is skipped.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
    GTEST_SKIP() << "no German locale installed";
  const double fraction = textToNumber("2.5");
  const double comma = textToNumber("2,5");
  // Both values are taken first and the locale is restored at once, so later tests run in the
  // original locale whatever the outcome.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(fraction, 2.5);
  // With a comma as the locale's decimal mark, 2.5 must still read as two and a half, and 2,5 must
  // stop at the comma.
  EXPECT_EQ(comma, 2);
}
