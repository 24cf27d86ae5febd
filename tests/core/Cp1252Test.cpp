#include <gtest/gtest.h>

#include "core/Cp1252.h"

using namespace torvek;

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, DecodesTheWindowsCharacters) {
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(cp1252ToUtf8("\x93Hi\x94"), "\u201CHi\u201D");
  EXPECT_EQ(cp1252ToUtf8("M\xFC" "nchen"), "M\u00FCnchen");
  EXPECT_EQ(cp1252ToUnicode(0x9D), U'\u009D');  // undefined byte keeps its number
}

TEST(Cp1252, EncodesWhatItCanAndMarksTheRest) {
  EXPECT_EQ(utf8ToCp1252("\u2014"), "\x97");
  EXPECT_EQ(utf8ToCp1252("\u4E2D"), "?");      // not in Windows-1252
  EXPECT_EQ(utf8ToCp1252("\u0080"), "?");      // C1 control that 0x80 does not stand for
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");       // cut-off sequence
  EXPECT_EQ(utf8ToCp1252("\xFF" "b"), "?b");    // not UTF-8 at all
}

TEST(Cp1252, CanHoldExactlyWhatComesBackUnchanged) {
  struct Case {
    std::string utf8;
    bool held;
  };
  const Case cases[] = {
      {"", true},
      {"plain ASCII\t\r\n", true},
      {"M\u00FCnchen \u20AC \u2014 \u0178", true},
      {"\u009D", true},               // undefined byte 9Dh, kept by its own number
      {"\u0080", false},              // a C1 control no byte stands for
      {"\u4E2D", false},              // not in Windows-1252
      {"\xF0\x9F\x98\x80", false},    // beyond three bytes
      {"\xC1\x81", false},            // overlong "A"
      {"\xE0\x82\xAC", false},        // overlong U+00AC
      {"a\xC3", false},               // cut off
      {"\xC3" "b", false},            // no continuation byte
      {"\xFF", false},                // no UTF-8 at all
      {"?", true},
      {"a run of ASCII longer than a word \u00E9 then another one \u2039\u00FF and the end", true},
      {"a run of ASCII longer than a word \u00E9 then one cut off at the end \xE2\x80", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252CanHold(c.utf8), c.held) << c.utf8;
    EXPECT_EQ(cp1252CanHold(c.utf8), cp1252ToUtf8(utf8ToCp1252(c.utf8)) == c.utf8) << c.utf8;
    // Appended exactly: the same verdict, and the plain conversion's bytes.
    std::string out = "before";
    EXPECT_EQ(appendUtf8AsCp1252Exactly(out, c.utf8), c.held) << c.utf8;
    if (c.held) {
      EXPECT_EQ(out, "before" + utf8ToCp1252(c.utf8)) << c.utf8;
    }
  }
}

TEST(Cp1252, AppendsEachByteAsItsOwnCharacter) {
  // Runs of ASCII of every length up to two words between the high bytes.
  std::string bytes;
  std::string expected = "kept ";
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string run(static_cast<size_t>(b % 17), 'a');
    bytes += run + static_cast<char>(b);
    expected += run + cp1252ToUtf8(std::string(1, static_cast<char>(b)));
  }
  std::string out = "kept ";
  appendCp1252AsUtf8(out, bytes);
  EXPECT_EQ(out, expected);
}

TEST(Cp1252, AsciiPrefixEndsAtTheFirstHighByte) {
  const std::string ascii = "abcdefghijklmnopqrstu";
  EXPECT_EQ(asciiPrefixLength(ascii), ascii.size());
  EXPECT_EQ(asciiPrefixLength(""), 0u);
  for (size_t at = 0; at < ascii.size(); ++at) {
    std::string text = ascii;
    text[at] = '\x80';
    EXPECT_EQ(asciiPrefixLength(text), at);
    // A text with a high byte converts as it did byte by byte.
    EXPECT_EQ(cp1252ToUtf8(text), ascii.substr(0, at) + "\u20ac" + ascii.substr(at + 1));
  }
}

TEST(Cp1252, BytesThatDoNotShowAreGivenInHex) {
  const std::pair<std::string, std::string> cases[] = {
      {"GADG", "GADG"},
      {"PI", "PI"},
      {"Stra\xDF", "Stra\xC3\x9F"},
      {std::string(4, '\0'), "00h 00h 00h 00h"},
      {std::string("GA\0G", 4), "47h 41h 00h 47h"},
      {"\x7F\x81\x9D ", "7Fh 81h 9Dh 20h"},
      {"\r\n", "0Dh 0Ah"},
      {"", ""},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(bytesForMessage(bytes), shown) << shown;
}
