/*
 * Tests the free functions that read the map browser's list. Each row's kind is a tag in one
 * column. Map rows add a name, an optional index tag and a folder tag. A map's selection gathers
 * every map between its installation row and the next installation row. Also checks that file
 * paths join folder, name and extension with one slash, whether or not the folder ends in one.
 */
#include <gtest/gtest.h>

#include "mapview/MapBrowserRows.h"

using namespace torvek;

namespace {

void addInstallation(ListBoxData& list, const std::string& folder) {
  const int32_t row = list.AddRow();
  list.setCellTag(row, kMapsColumnKind, std::string(kInstallationRowTag));
  list.setCellTag(row, kMapsColumnFolder, folder);
}

void addMap(ListBoxData& list, const std::string& name, std::optional<int32_t> index, const std::string& folder) {
  const int32_t row = list.AddRow();
  list.setCellTag(row, kMapsColumnKind, std::string(kMapRowTag));
  list.setCell(row, kMapsColumnName, name);
  // The index tag is set only when given; a map without one is listed with an empty number, as "
  // NoBTD".
  if (index) list.setCellTag(row, kMapsColumnIndex, *index);
  list.setCellTag(row, kMapsColumnFolder, folder);
}

}  // namespace

TEST(MapBrowserRows, SelectedMapAndItsInstallationsMaps) {
  ListBoxData list(6);
  addInstallation(list, "/games/cc/Maps");
  addMap(list, "MapA", 3, "/games/cc/Maps");
  addMap(list, "MapB", 7, "/games/cc/Maps");
  addMap(list, "NoBTD", std::nullopt, "/games/cc/Maps");
  addInstallation(list, "/other/Maps");
  addMap(list, "MapC", 1, "/other/Maps");

  EXPECT_FALSE(ListBoxMainLeftRowIsMap(list, 0));
  EXPECT_TRUE(ListBoxMainLeftRowIsInstallation(list, 0));
  EXPECT_TRUE(ListBoxMainLeftRowIsMap(list, 2));
  EXPECT_FALSE(ListBoxMainLeftRowIsMap(list, -1));
  EXPECT_FALSE(ListBoxMainLeftRowIsMap(list, 6));
  EXPECT_FALSE(mapSelectionOfRow(list, 0));

  const auto b = mapSelectionOfRow(list, 2);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->folder, "/games/cc/Maps");
  EXPECT_EQ(b->mapName, "MapB");
  // Listed as index, four spaces and name, in row order; MapC is left out because a new
  // installation row starts above it.
  EXPECT_EQ(b->installationMaps, (std::vector<std::string>{"3    MapA", "7    MapB", "    NoBTD"}));
  EXPECT_EQ(mapSelectionOfRow(list, 5)->installationMaps, (std::vector<std::string>{"1    MapC"}));

  const SaveDialogPresets presets = saveDialogPresetsOfRow(list, 1);
  EXPECT_EQ(presets.initialFolder, "/games/cc/Maps");
  EXPECT_EQ(presets.suggestedName, "MapA");
  // An installation row suggests no name.
  EXPECT_EQ(saveDialogPresetsOfRow(list, 0).suggestedName, "");
}

TEST(MapBrowserRows, AMapWithoutInstallationAboveKeepsTheOldExits) {
  ListBoxData list(6);
  addMap(list, "Lone", 2, "/x");
  const auto lone = mapSelectionOfRow(list, 0);
  ASSERT_TRUE(lone);
  // With no installation row above, installationMaps is an empty optional, not an empty list.
  EXPECT_FALSE(lone->installationMaps);
}

TEST(MapBrowserRows, MapFilePaths) {
  // One slash joins folder and name either way, and the extension follows the name.
  EXPECT_EQ(mapFilePath("/maps", "Hill", kMapDataExtension), "/maps/Hill.TXT");
  EXPECT_EQ(mapFilePath("/maps/", "Hill", kOverviewExtension), "/maps/Hill.OVM");
  EXPECT_EQ(mapFilePath("/maps", "Hill", kPreviewExtension), "/maps/Hill.MMM");
  EXPECT_EQ(mapFilePath("/maps/", "Hill", kBTDExtension), "/maps/Hill.BTD");
}
