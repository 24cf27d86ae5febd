#include <gtest/gtest.h>

#include "core/WindowTitleMark.h"

using torvek::titleWithModifiedMark;

namespace {
const std::string kBullet = "\xE2\x80\xA2";
}

TEST(WindowTitleMark, MarkingAndUnmarking) {
  struct Case {
    std::string title;
    bool modified;
    std::string expected;
  };
  const Case cases[] = {
      {"StratMap.txt", true, "StratMap.txt " + kBullet},
      {"StratMap.txt " + kBullet, true, "StratMap.txt " + kBullet},  // marked once only
      {"StratMap.txt " + kBullet, false, "StratMap.txt"},
      {"StratMap.txt", false, "StratMap.txt"},
      // A title that merely ends in a bullet was not marked by us: unmarking
      // keeps it whole, marking adds the mark after it.
      {"ab" + kBullet, false, "ab" + kBullet},
      {"ab" + kBullet, true, "ab" + kBullet + " " + kBullet},
      // Short titles round-trip too.
      {"", true, " " + kBullet},
      {" " + kBullet, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(titleWithModifiedMark(c.title, c.modified), c.expected) << c.title << " " << c.modified;
}
