/*
 * Tests MapFolder, which holds a folder path and its item names and answers which items are maps
 * and how a map's other files are found. Also tested are the free helpers for name order, the
 * data-file name rule, display names and case-ignoring paths. Most cases build a MapFolder from a
 * given name list, so no disk is touched; two tests read real temporary folders.
 */
#include "btd/MapFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

using namespace torvek;

namespace {

using Names = std::vector<std::string>;

TEST(MapFolder, MapsAreTheDataFilesInNameOrderWithoutTheStrategicMap) {
  // Listed in a scrambled order, as a file system may list them.
  const MapFolder folder("/games/CC5/Maps", {"Map02.TXT", "Notes.doc", "STRATMAP2.TXT", "bridge.txt", "StratMap.txt",
                                             "Map01.txt", "Hill.btd", "a;b.TXT", "stratmapper.txt", ".TXT"});
  // A bare ".TXT" is a map with an empty name. stratmapper.txt is left out like the strategic
  // maps, and the names come in case-ignoring order.
  EXPECT_EQ(folder.mapNames(), (Names{"", "a;b", "bridge", "Map01", "Map02"}));
}

TEST(MapFolder, DataFileNameRule) {
  struct Case {
    const char* name;
    bool isMap;
  };
  // Any ".TXT" name, in any case, is a data file unless it begins with "stratmap" in any case.
  // "STRATMA.TXT" falls short of that prefix and counts as a map.
  const Case cases[] = {
      {"HILL.TXT", true},      {"hill.txt", true},     {"Hill.TxT", true},  {".txt", true},
      {"STRATMAP.TXT", false}, {"stratmap.txt", false}, {"StratMapX.txt", false},
      {"STRATMA.TXT", true},   {"hill.txt.bak", false}, {"txt", false},     {"hill.BTD", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isMapDataFileName(c.name), c.isMap) << c.name;
}

TEST(MapFolder, FindsAMapsFilesIgnoringCaseAndPrefersTheExactSpelling) {
  const MapFolder folder("/m/", {"HILL.TXT", "hill.btd", "Hill.Ovm", "Town.TXT", "town.BTD", "TOWN.BTD", "Town.BTD"});
  // A trailing slash is dropped from the stored path.
  EXPECT_EQ(folder.path(), "/m");
  // findItem returns the spelling on disk; findPath joins it to the folder path; an extension with
  // no match gives nullopt.
  EXPECT_EQ(folder.findItem("HILL", ".BTD"), "hill.btd");
  EXPECT_EQ(folder.findPath("HILL", ".OVM"), "/m/Hill.Ovm");
  EXPECT_EQ(folder.findItem("HILL", ".MMM"), std::nullopt);
  // Three spellings: the exact one wins; without one, the first in name order.
  EXPECT_EQ(folder.findItem("Town", ".BTD"), "Town.BTD");
  // No spelling matches exactly, so the first in name order wins: 'O' (0x4F) sorts before 'o'
  // (0x6F), which puts TOWN before Town before town.
  EXPECT_EQ(folder.findItem("tOWN", ".BTD"), "TOWN.BTD");
}

TEST(MapFolder, NameOrderIgnoresCaseThenUsesBytes) {
  EXPECT_TRUE(mapNameLess("alpha", "Beta"));
  // Equal without case, so the bytes decide: 'M' (0x4D) < 'm' (0x6D).
  EXPECT_TRUE(mapNameLess("Map", "map"));  // same letters: byte order decides
  EXPECT_TRUE(mapNameLess("Map", "Map1"));
  EXPECT_FALSE(mapNameLess("map", "map"));
}

TEST(MapFolder, DisplayName) {
  // The last two path parts, ignoring a trailing slash; a single part or the root stays as given.
  EXPECT_EQ(installationDisplayName("/games/CC5/Maps"), "CC5/Maps");
  EXPECT_EQ(installationDisplayName("/games/CC5/Maps/"), "CC5/Maps");
  EXPECT_EQ(installationDisplayName("/Maps"), "Maps");
  EXPECT_EQ(installationDisplayName("Maps"), "Maps");
  EXPECT_EQ(installationDisplayName("/"), "/");
}

TEST(MapFolder, ReadsARealFolderAndRefusesWhatIsNoReadableFolder) {
  test::TempDir dir;
  test::writeFile(dir.file("b.txt"), "x");
  test::writeFile(dir.file("A.TXT"), "x");
  std::filesystem::create_directory(dir.file("Sub"));
  // Subfolders are listed too, in name order.
  auto folder = MapFolder::read(dir.path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->itemNames(), (Names{"A.TXT", "b.txt", "Sub"}));

  // A file, a missing path and an empty path give no folder.
  EXPECT_FALSE(MapFolder::read(dir.file("b.txt")));
  EXPECT_FALSE(MapFolder::read(dir.file("missing")));
  EXPECT_FALSE(MapFolder::read(""));
}

TEST(MapFolder, FilePathIgnoringCase) {
  test::TempDir dir;
  test::writeFile(dir.file("hill.mmm"), "x");
  EXPECT_EQ(mapFilePathIgnoringCase(dir.path(), "HILL", ".MMM"), dir.file("hill.mmm"));
  // None there: the exact spelling, so a message can name it.
  EXPECT_EQ(mapFilePathIgnoringCase(dir.path() + "/", "HILL", ".OVM"), dir.file("HILL.OVM"));
  EXPECT_EQ(mapFilePathIgnoringCase(dir.file("gone"), "HILL", ".OVM"), dir.file("gone") + "/HILL.OVM");
}

}  // namespace
