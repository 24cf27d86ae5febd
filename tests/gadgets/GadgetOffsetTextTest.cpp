/*
 * Checks that gadget offsets become uppercase hexadecimal text ending in "h" and read back as an
 * unsigned 32-bit value, so -1 writes as "FFFFFFFFh" and reads back as 0xFFFFFFFF.
 */
#include "gadgets/GadgetOffsetText.h"

#include <gtest/gtest.h>

using namespace torvek;

TEST(GadgetOffsetText, OffsetsAsTextAndBack) {
  const struct {
    int32_t offset;
    const char* text;
  } cases[] = {{0, "0h"}, {4660, "1234h"}, {8000, "1F40h"}, {0x7FFFFFFF, "7FFFFFFFh"}, {-1, "FFFFFFFFh"}};
  for (const auto& c : cases) {
    EXPECT_EQ(gadgetOffsetText(c.offset), c.text);
    EXPECT_EQ(gadgetOffsetFromText(c.text), static_cast<uint32_t>(c.offset)) << c.text;
  }
}

TEST(GadgetOffsetText, OnlyHexDigitsAndAFinalHNameAnOffset) {
  EXPECT_EQ(gadgetOffsetFromText("1f40h"), 8000u);
  EXPECT_EQ(gadgetOffsetFromText("00001F40h"), 8000u);
  EXPECT_EQ(gadgetOffsetFromText("000000000000001h"), 1u);  // leading zeros never overflow
  // These are rejected: no digits, no final lowercase h, spaces, signs, prefixes, and values
  // needing more than 32 bits.
  for (const char* text : {"", "h", "1234", "1234H", "12x4h", " 12h", "-1h", "&h12h", "100000000h",
                           "FFFFFFFFFFFFFFFFFFFFh"}) {
    EXPECT_FALSE(gadgetOffsetFromText(text).has_value()) << text;
  }
}
