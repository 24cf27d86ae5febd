/*
 * Reads the BTD window's installation list by its cell tags: it tells map rows from installation
 * rows, builds map file paths and exit-target entries, and takes what loading or saving needs from
 * a selected map row. mapSelectionOfRow walks up from the map row to the nearest installation row,
 * then down until the next installation row, so the exit targets are exactly that installation's
 * rows.
 */
#include "mapview/MapBrowserRows.h"

#include "core/TextLines.h"

namespace torvek {
namespace {

bool rowHasKind(const ListBoxData& list, int32_t row, const char* kind) {
  // The bounds check comes first, so CellTag is never asked for a row outside the list; a row of
  // -1 (nothing selected) is simply false.
  return row >= 0 && row < list.ListCount() && tagText(list.CellTag(row, kMapsColumnKind)) == kind;
}

}  // namespace

bool ListBoxMainLeftRowIsMap(const ListBoxData& list, int32_t row) { return rowHasKind(list, row, kMapRowTag); }

bool ListBoxMainLeftRowIsInstallation(const ListBoxData& list, int32_t row) {
  return rowHasKind(list, row, kInstallationRowTag);
}

std::string mapFilePath(const std::string& folder, const std::string& mapName, const std::string& extension) {
  return gmAddPathDelimiter(folder) + mapName + extension;
}

std::string exitTargetEntry(const std::string& indexText, const std::string& mapName) {
  return indexText + "    " + mapName;
}

std::optional<MapSelection> mapSelectionOfRow(const ListBoxData& list, int32_t row) {
  if (!ListBoxMainLeftRowIsMap(list, row)) return std::nullopt;
  MapSelection selection;
  selection.folder = tagText(list.CellTag(row, kMapsColumnFolder));
  selection.mapName = list.Cell(row, kMapsColumnName);
  int32_t installation = row;
  while (installation >= 0 && !ListBoxMainLeftRowIsInstallation(list, installation)) --installation;
  if (installation >= 0) {
    std::vector<std::string> maps;
    // Example: rows I, M a, M b, I, M c; for row 2 the walk up stops at 0, this loop takes rows 1
    // and 2, and stops at row 3.
    for (int32_t r = installation + 1; r < list.ListCount() && !ListBoxMainLeftRowIsInstallation(list, r); ++r) {
      maps.push_back(exitTargetEntry(tagText(list.CellTag(r, kMapsColumnIndex)), list.Cell(r, kMapsColumnName)));
    }
    selection.installationMaps = std::move(maps);
  }
  return selection;
}

SaveDialogPresets saveDialogPresetsOfRow(const ListBoxData& list, int32_t row) {
  // `{}` leaves both strings empty.
  if (!ListBoxMainLeftRowIsMap(list, row)) return {};
  return SaveDialogPresets{tagText(list.CellTag(row, kMapsColumnFolder)), list.Cell(row, kMapsColumnName)};
}

}  // namespace torvek
