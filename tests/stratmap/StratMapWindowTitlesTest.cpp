/*
 * Checks stratMapWindowTitles, which builds one window title per open document from its path, the
 * default file name and the home folder. Each title is the file name alone, with a spaced dash and
 * the folder appended only when two open files with paths share a name. An empty path shows the
 * default name. A folder at or below the home folder is shortened with "~".
 */
#include "stratmap/StratMapWindowTitles.h"

#include <gtest/gtest.h>

using namespace torvek;

TEST(StratMapWindowTitles, TheFolderShowsOnlyWhereTwoOpenFilesShareAName) {
  struct Case {
    std::vector<std::string> paths;
    std::vector<std::string> titles;
  };
  const std::string dash = " \xE2\x80\x93 ";
  const Case cases[] = {
      {{""}, {"StratMap.txt"}},
      {{"", ""}, {"StratMap.txt", "StratMap.txt"}},
      {{"/games/cc5/Data/StratMap.txt", ""}, {"StratMap.txt", "StratMap.txt"}},
      {{"/games/cc5/Data/StratMap.txt", "/games/cc4/Data/StratMap.txt"},
       {"StratMap.txt" + dash + "/games/cc5/Data", "StratMap.txt" + dash + "/games/cc4/Data"}},
      {{"/home/ann/cc5/StratMap.txt", "/home/ann/cc4/StratMap.txt", "/home/ann/test/Other.txt"},
       {"StratMap.txt" + dash + "~/cc5", "StratMap.txt" + dash + "~/cc4", "Other.txt"}},
      // Only the home folder itself or below it is shortened.
      {{"/home/annie/StratMap.txt", "/home/ann/StratMap.txt"},
       {"StratMap.txt" + dash + "/home/annie", "StratMap.txt" + dash + "~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths.front());
    // "/home/ann" is the home folder, so "/home/annie" keeps its full path because it only shares
    // the leading characters.
    EXPECT_EQ(stratMapWindowTitles(c.paths, "StratMap.txt", "/home/ann"), c.titles);
  }
}
