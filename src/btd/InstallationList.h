#pragma once
// The BTD window's left list, the map browser, as data: the game
// installations the user chose (each a game's Maps folder) and, below an
// expanded installation, one row per map with the index number read from
// the map's BTD file. A list-box view shows data(); the window turns clicks,
// menus and painting into the calls below.
//
// Every row has six cells (0 to 5) with a value tag each:
//
//   installation row (a folder row, collapsed when added)
//     cell 1   display name ("CC5/Maps")      tag 0 "I"
//                                              tag 1 the map names (InstallationMaps)
//                                              tag 3 the folder's absolute path
//   map row (a child of its installation, there while it is expanded)
//     cell 1   map name                        tag 0 "M"
//     cell 2   "(12)", the index in brackets   tag 2 the index (Int32), unset when none
//                                              tag 3 the installation folder's path
//                                              tag 4 "B" problem mark: BTD missing or unusable
//     cell 5   sort key "012" (pattern "000")
//
// Cells 3 and 4 hold no text; cells 4 and 5 are not shown. The map names
// are kept as a list, fixed when the installation is added; expanding never
// scans for maps again but reads every map's BTD file again, and finds it
// ignoring letter case.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ListBoxData.h"

namespace torvek {

class MenuBarModel;
class Settings;

enum MainLeftColumn : int32_t {
  kMainLeftKind = 0,
  kMainLeftName = 1,
  kMainLeftIndex = 2,
  kMainLeftFolder = 3,
  kMainLeftProblem = 4,
  kMainLeftSortKey = 5,
};
inline constexpr int32_t kMainLeftColumns = 6;
inline constexpr const char* kMainLeftColumnWidths = "20,*,40,0,0,0";
inline constexpr int32_t kMainLeftTextSize = 12;

inline constexpr const char* kRowKindInstallation = "I";
inline constexpr const char* kRowKindMap = "M";
inline constexpr const char* kProblemMarkBTD = "B";

// Tag 1 of an installation row: its maps' names in name order.
struct InstallationMaps {
  std::vector<std::string> names;
};

// What loading or previewing a map takes from its row.
struct MapSelection {
  std::string folder;   // the installation folder's absolute path
  std::string mapName;  // the map's name, as its data file spells it
  // The maps of the installation the row belongs to that have an index, in
  // list order, as exit targets ("index    name", mapExitTarget); a map whose
  // BTD is missing or unreadable is left out. Nothing when no installation
  // row stands above the map.
  std::optional<std::vector<std::string>> installationMaps;
};

// What a Save As dialog proposes: the selected map row's folder and name
// (without extension); both empty when the row is no map row.
struct SaveDialogPresets {
  std::string initialFolder;
  std::string suggestedName;
};

// One exit target of the exit pop-up: the index number as text (empty when
// none was read), four blanks, the map's name.
std::string mapExitTarget(const std::string& indexText, const std::string& mapName);

// The index cells of a map row: "(12)" and "012". A negative index keeps its
// sign before the zeros ("-005").
std::string mapIndexText(int32_t index);
std::string mapIndexSortKey(int32_t index);

// What a cell of the list shows besides the framework's own drawing.
struct MainLeftCellLook {
  // Background: the selection bar picture (imageBlueBarLeopard) at (0, 0),
  // else a fill of the whole cell with fill.
  bool selectionBar = false;
  Color fill{212, 221, 230};
  // The problem picture (imageQuestionMarkRed) at (1, -1) of the cell.
  bool problemMark = false;
  // Installation rows paint their text themselves: bold, white on the
  // current row, black otherwise, at x 0 with its baseline at the height of
  // "Mg" less 2, shortened to the list's width less kOwnTextInset. Other
  // rows leave the text to the list.
  bool ownText = false;
  Color textColor{0, 0, 0};
  bool bold = false;
};
inline constexpr int32_t kOwnTextInset = 10;

// The captions the contextual menu repeats, read from the menu bar when the
// menu is built.
struct MainLeftMenuCaptions {
  std::string selectInstallation;  // FileSelectInstallation
  std::string removeInstallation;  // FileRemoveInstallation
  std::string loadStratMap;        // FileLoadStratMaptxt
  std::string sortName;            // MapsSortName
  std::string sortNumber;          // MapsSortNumber
  std::string increaseFontSize;    // ViewIncreaseFontsize
  std::string decreaseFontSize;    // ViewDecreaseFontsize
};
MainLeftMenuCaptions mainLeftMenuCaptions(MenuBarModel& bar);

class InstallationList {
 public:
  // An empty list, set up as the window's left list: hierarchical, single
  // selection, six columns, widths "20,*,40,0,0,0", no heading, no row
  // dragging, text size 12.
  InstallationList();
  // A view may keep the data longer: the expand handler goes with the list.
  ~InstallationList();
  InstallationList(const InstallationList&) = delete;
  InstallationList& operator=(const InstallationList&) = delete;

  ListBoxData& data() { return *list_; }
  const ListBoxData& data() const { return *list_; }
  // The same data for a list box view that shows it.
  const std::shared_ptr<ListBoxData>& sharedData() const { return list_; }

  // Appends one collapsed installation row for the folder when it is a
  // folder that may be read; False (and no row) otherwise. The same folder
  // may be added twice. No event-loop turn: the list is never half built
  // while the user can click it.
  bool AddInstallationToList(const std::string& folderPath);

  // Row predicates; False for a row outside the list.
  bool RowIsMap(int32_t row) const;
  bool RowIsFolder(int32_t row) const;
  bool RowHasProblem(int32_t row) const;

  // The map of a map row, with its installation's maps; nothing for any
  // other row.
  std::optional<MapSelection> mapSelection(int32_t row) const;
  // The Save As presets of row (the current row, as a rule).
  SaveDialogPresets saveDialogPresets(int32_t row) const;
  // The folder of the current row when it is an installation row.
  std::optional<std::string> currentInstallationFolder() const;

  // "Sort by name" (column 1) and "Sort by map number" (column 5): maps stay
  // below their installation and are ordered among themselves.
  void SortByName();
  void SortByNumber();
  // Collapses the current installation row when expanded, then removes it.
  // False when the current row is no installation row.
  bool RemoveCurrentInstallation();

  // A double-click: True when the current row is a map row (the caller
  // loads its BTD); an installation row is expanded or collapsed instead.
  bool DoubleClickCurrentRow();

  MainLeftCellLook cellLook(int32_t row, int32_t column) const;

  // The contextual menu's entries in order, "-" for a separator: the
  // installation entries only while the current row is an installation row;
  // the two font entries are their captions + " left list".
  // An entry whose caption is empty (no such menu item) is left out.
  std::vector<std::string> contextMenuItems(const MainLeftMenuCaptions& captions) const;

 private:
  void fillMapRows(int32_t installationRow);
  bool rowHasTag(int32_t row, int32_t column, const char* text) const;

  std::shared_ptr<ListBoxData> list_;
};

// A folder the user chose as an installation (from the folder dialog or the
// recent installations): added to list and put at the front of the recent
// installations in settings when it is a folder that may be listed;
// otherwise a message names it and says why (folderProblem: "The folder
// '<path>' was not added: <reason>."), and nothing changes. True when added: the caller then rebuilds the
// recent-installations menu.
bool addChosenInstallation(InstallationList& list, Settings& settings, const std::string& folderPath);

// "Select/Add folder...": the folder dialog through the dialog seam; the
// chosen folder goes to addChosenInstallation. True when it was added.
bool SelectInstallation(InstallationList& list, Settings& settings);

}  // namespace torvek
