/*
 * Builds and queries the map browser's left list, one collapsed row per chosen installation folder
 * and, when expanded, one row per map, all kept as cells and tags of a shared ListBoxData. Adding
 * an installation lists its folder once and stores the map names in the row's name tag. Expanding
 * it calls fillMapRows, which lists the folder again and reads each map's BTD to set the index
 * text, the sort key and the problem mark. The other members read these tags back: row kind and
 * bounds checks, the map selection with its exit targets, Save As presets, cell painting and the
 * contextual menu.
 */
#include "btd/InstallationList.h"

#include <cstdlib>
#include <filesystem>

#include "btd/MapFolder.h"
#include "btd/MapIndexReader.h"
#include "core/Settings.h"
#include "core/TextLines.h"
#include "core/UiSeam.h"
#include "files/FileProblem.h"
#include "menus/MenuModel.h"

namespace torvek {

namespace {

// Appended to the font-size captions; its leading blank keeps the caption and these words apart.
constexpr const char* kLeftList = " left list";

// An item missing from the menu bar gives an empty caption, which contextMenuItems then leaves
// out.
std::string captionOf(MenuBarModel& bar, const char* itemName) {
  const MenuItem* item = bar.find(itemName);
  return item ? item->text() : std::string();
}

}  // namespace

// 12 gives "(12)" and -5 gives "(-5)".
std::string mapIndexText(int32_t index) { return "(" + std::to_string(index) + ")"; }

std::string mapIndexSortKey(int32_t index) {
  // Taking the absolute value as long long keeps the most negative int32 from overflowing:
  // -2147483648 becomes "2147483648".
  std::string digits = std::to_string(std::llabs(static_cast<long long>(index)));
  // Pads to three digits only; 7 gives "007", 45 gives "045", and 1234 stays "1234" with nothing
  // cut.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return index < 0 ? "-" + digits : digits;
}

MainLeftMenuCaptions mainLeftMenuCaptions(MenuBarModel& bar) {
  return MainLeftMenuCaptions{captionOf(bar, "FileSelectInstallation"), captionOf(bar, "FileRemoveInstallation"),
                              captionOf(bar, "FileLoadStratMaptxt"),    captionOf(bar, "MapsSortName"),
                              captionOf(bar, "MapsSortNumber"),         captionOf(bar, "ViewIncreaseFontsize"),
                              captionOf(bar, "ViewDecreaseFontsize")};
}

InstallationList::InstallationList() : list_(std::make_shared<ListBoxData>(kMainLeftColumns)) {
  list_->setHierarchical(true);
  list_->setSelectionType(ListBoxData::SelectionType::Single);
  list_->setColumnWidths(kMainLeftColumnWidths);
  list_->setColumnsResizable(false);
  list_->setHasHeading(false);
  list_->setEnableDragReorder(false);
  list_->setGridLinesVertical(ListBoxData::GridNone);
  list_->setGridLinesHorizontal(ListBoxData::GridNone);
  list_->setTextSize(kMainLeftTextSize);
  // Names sort as the folder scan lists them: letter case ignored.
  list_->setSortLess([](const std::string& a, const std::string& b) { return mapNameLess(a, b); });
  // The handler captures this, so it must not outlive the object; the destructor clears it.
  list_->setExpandRowHandler([this](int32_t row) { fillMapRows(row); });
}

// The data may be shared with a view, so clearing the handler stops it calling back into a
// destroyed list.
InstallationList::~InstallationList() { list_->setExpandRowHandler({}); }

bool InstallationList::AddInstallationToList(const std::string& folderPath) {
  std::error_code ec;
  // An empty path stays empty, and MapFolder::read refuses it. When making the path absolute
  // fails, the string is used as given.
  const std::filesystem::path absolute = folderPath.empty() ? std::filesystem::path() : std::filesystem::absolute(folderPath, ec);
  auto folder = MapFolder::read(ec ? folderPath : absolute.string());
  // A folder that cannot be read or listed adds no row.
  if (!folder) return false;
  const int32_t row = list_->AddFolder();
  // The stored folder path has no trailing "/", so /games/CC5/Maps/ shows as "CC5/Maps".
  list_->setCell(row, kMainLeftName, installationDisplayName(folder->path()));
  list_->setCellTag(row, kMainLeftKind, std::string(kRowKindInstallation));
  // The map names are fixed here; later expansions reuse this list and never rescan the folder for
  // new maps.
  list_->setCellTag(row, kMainLeftName, InstallationMaps{folder->mapNames()});
  list_->setCellTag(row, kMainLeftFolder, folder->path());
  list_->setCellTag(row, kMainLeftProblem, std::string());
  return true;
}

void InstallationList::fillMapRows(int32_t installationRow) {
  // The pointer form of any_cast yields null when the tag holds no InstallationMaps, for example
  // the empty string of a map row, so nothing is added.
  const auto* maps = std::any_cast<InstallationMaps>(&list_->CellTag(installationRow, kMainLeftName));
  if (!maps || maps->names.empty()) return;
  // Copies: the rows added below may move the installation row's storage.
  const std::vector<std::string> names = maps->names;
  const std::string folderPath = tagText(list_->CellTag(installationRow, kMainLeftFolder));
  // One listing of the folder serves every map's BTD lookup; a folder gone
  // since it was added finds no BTD, so every map gets the problem mark.
  const std::optional<MapFolder> folder = MapFolder::read(folderPath);

  for (const std::string& name : names) {
    const int32_t row = list_->AddRow();
    list_->setCell(row, kMainLeftName, name);
    list_->setCellTag(row, kMainLeftKind, std::string(kRowKindMap));
    list_->setCellTag(row, kMainLeftName, std::string());
    list_->setCellTag(row, kMainLeftFolder, folderPath);

    std::optional<std::string> btdPath;
    if (folder) btdPath = folder->findPath(name, kMapBTDExt);
    // A map with no BTD file in the folder, or a folder that can no longer be listed, counts as
    // Missing.
    const MapIndexRead read = btdPath ? readMapIndex(*btdPath) : MapIndexRead{MapIndexState::Missing, 0};
    switch (read.state) {
      case MapIndexState::Missing:
      // Missing and Unusable BTDs get the "B" mark, and neither index text nor sort key is set.
      case MapIndexState::Unusable:
        list_->setCellTag(row, kMainLeftProblem, std::string(kProblemMarkBTD));
        break;
      // CannotOpen leaves the row unmarked and its index cells blank, since the item itself is not
      // at fault.
      case MapIndexState::CannotOpen:
        list_->setCellTag(row, kMainLeftProblem, std::string());
        break;
      case MapIndexState::UnknownForm:
        // No index: the brackets stay empty and the sort key reads 0.
        list_->setCellTag(row, kMainLeftProblem, std::string());
        list_->setCell(row, kMainLeftIndex, "()");
        list_->setCell(row, kMainLeftSortKey, mapIndexSortKey(0));
        break;
      case MapIndexState::Index:
        list_->setCellTag(row, kMainLeftProblem, std::string());
        // Only this case sets the index tag, so mapSelection's has_value check admits exactly the
        // maps whose index was read.
        list_->setCellTag(row, kMainLeftIndex, read.index);
        list_->setCell(row, kMainLeftIndex, mapIndexText(read.index));
        list_->setCell(row, kMainLeftSortKey, mapIndexSortKey(read.index));
        break;
    }
  }
}

bool InstallationList::rowHasTag(int32_t row, int32_t column, const char* text) const {
  // The bounds check comes first, so CellTag is never asked for a row outside the list, and -1 (no
  // current row) gives false.
  return row >= 0 && row < list_->ListCount() && tagText(list_->CellTag(row, column)) == text;
}

bool InstallationList::RowIsMap(int32_t row) const { return rowHasTag(row, kMainLeftKind, kRowKindMap); }

bool InstallationList::RowIsFolder(int32_t row) const {
  return rowHasTag(row, kMainLeftKind, kRowKindInstallation);
}

bool InstallationList::RowHasProblem(int32_t row) const {
  // Any non-empty problem tag counts, not only the "B" mark.
  return row >= 0 && row < list_->ListCount() && !tagText(list_->CellTag(row, kMainLeftProblem)).empty();
}

std::string mapExitTarget(const std::string& indexText, const std::string& mapName) {
  // Index text "(12)" and map "Hill" give "(12)    Hill".
  return indexText + "    " + mapName;
}

std::optional<MapSelection> InstallationList::mapSelection(int32_t row) const {
  if (!RowIsMap(row)) return std::nullopt;
  MapSelection selection;
  selection.folder = tagText(list_->CellTag(row, kMainLeftFolder));
  selection.mapName = list_->Cell(row, kMainLeftName);
  int32_t installation = row;
  while (installation >= 0 && !RowIsFolder(installation)) --installation;
  if (installation >= 0) {
    std::vector<std::string> maps;
    // Stops at the next installation row or at the list's end, so only the maps under this
    // installation are collected.
    for (int32_t r = installation + 1; r < list_->ListCount() && !RowIsFolder(r); ++r) {
      // Only a map whose BTD gave its index can be an exit: the code is the index.
      if (!RowIsMap(r) || !list_->CellTag(r, kMainLeftIndex).has_value()) continue;
      maps.push_back(mapExitTarget(tagText(list_->CellTag(r, kMainLeftIndex)), list_->Cell(r, kMainLeftName)));
    }
    selection.installationMaps = std::move(maps);
  }
  return selection;
}

SaveDialogPresets InstallationList::saveDialogPresets(int32_t row) const {
  // Any row that is not a map row, including -1, gives two empty strings.
  if (!RowIsMap(row)) return {};
  return SaveDialogPresets{tagText(list_->CellTag(row, kMainLeftFolder)), list_->Cell(row, kMainLeftName)};
}

std::optional<std::string> InstallationList::currentInstallationFolder() const {
  // The current row; when none or out of range, RowIsFolder's bounds check returns false.
  const int32_t row = list_->ListIndex();
  if (!RowIsFolder(row)) return std::nullopt;
  return tagText(list_->CellTag(row, kMainLeftFolder));
}

void InstallationList::SortByName() { list_->SortByColumn(kMainLeftName); }

void InstallationList::SortByNumber() { list_->SortByColumn(kMainLeftSortKey); }

bool InstallationList::RemoveCurrentInstallation() {
  const int32_t row = list_->ListIndex();
  if (!RowIsFolder(row)) return false;
  // An expanded installation is collapsed before RemoveRow is called on it.
  if (list_->Expanded(row)) list_->setExpanded(row, false);
  list_->RemoveRow(row);
  return true;
}

bool InstallationList::DoubleClickCurrentRow() {
  const int32_t row = list_->ListIndex();
  if (row < 0 || row >= list_->ListCount()) return false;
  // Map rows return true without touching expansion; the caller then loads the BTD.
  if (RowIsMap(row)) return true;
  // Uses ListBoxData's own folder test, not the kind tag. Expanding runs the handler set in the
  // constructor, which fills the map rows.
  if (list_->RowIsFolder(row)) list_->setExpanded(row, !list_->Expanded(row));
  return false;
}

MainLeftCellLook InstallationList::cellLook(int32_t row, int32_t column) const {
  MainLeftCellLook look;
  const bool inList = row >= 0 && row < list_->ListCount();
  look.selectionBar = inList && list_->Selected(row);
  // The problem picture appears only in the index column (2), and only for the "B" mark.
  look.problemMark = column == kMainLeftIndex && rowHasTag(row, kMainLeftProblem, kProblemMarkBTD);
  if (RowIsFolder(row)) {
    look.ownText = true;
    look.bold = true;
    // Keyed on the current row (ListIndex), not on Selected: white on the current installation
    // row, black otherwise.
    look.textColor = row == list_->ListIndex() ? Color{255, 255, 255} : Color{0, 0, 0};
  }
  return look;
}

// Separators are added even when the captions around them are empty, so all-empty captions give
// "-", "-".
std::vector<std::string> InstallationList::contextMenuItems(const MainLeftMenuCaptions& captions) const {
  std::vector<std::string> items;
  auto add = [&items](const std::string& text) {
    if (!text.empty()) items.push_back(text);
  };
  add(captions.selectInstallation);
  items.emplace_back("-");
  // The remove and load entries, with their separator, appear only while the current row is an
  // installation row.
  if (RowIsFolder(list_->ListIndex())) {
    add(captions.removeInstallation);
    add(captions.loadStratMap);
    items.emplace_back("-");
  }
  add(captions.sortName);
  add(captions.sortNumber);
  items.emplace_back("-");
  if (!captions.increaseFontSize.empty()) items.push_back(captions.increaseFontSize + kLeftList);
  if (!captions.decreaseFontSize.empty()) items.push_back(captions.decreaseFontSize + kLeftList);
  return items;
}

bool SelectInstallation(InstallationList& list, Settings& settings) {
  FileDialogRequest request;
  request.title = "Select CC-Maps Folder";
  request.prompt = "Select a folder containing the CC-map files";
  request.actionCaption = "Select";
  const std::optional<std::string> folder = ui().selectFolder(request);
  if (!folder) return false;
  return addChosenInstallation(list, settings, *folder);
}

bool addChosenInstallation(InstallationList& list, Settings& settings, const std::string& folderPath) {
  // The folder is checked before anything changes; a problem found here skips the add.
  FileProblem problem = folderProblem(folderPath, FolderUse::Read);
  // Listable a moment ago: the folder went or changed meanwhile.
  if (problem == FileProblem::None && !list.AddInstallationToList(folderPath)) problem = FileProblem::Unreadable;
  if (problem != FileProblem::None) {
    ui().errorMsgBox("The folder '" + folderPath + "' was not added: " + folderProblemText(problem, FolderUse::Read) +
                     ".");
    return false;
  }
  // Only a folder that was actually added reaches the recent installations.
  settings.AddToRecentInstallation(folderPath);
  return true;
}

}  // namespace torvek
