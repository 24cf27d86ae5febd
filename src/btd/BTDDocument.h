#pragma once
// The BTD open in the BTD editing window, without any widget: its five
// fields, its VL list (the data object the window's list box shows), the
// file and form it came from, the change mark, the one-level undo of the VL
// list, the map it belongs to (name and size from the map's data file, the
// overview picture by path) and every edit the window can make. The window
// shows the document and turns user actions into calls of it; the overview
// canvas, the VL dialog and the briefing window edit through it too.
//
// Texts are UTF-8. Nothing here shows a message or asks a question: the
// operations return the messages for the caller to show (the command
// routines of BTDFileCommands.h and BTDCommands.h do).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "btd/BTDChecks.h"
#include "btd/BTDDocumentFiles.h"
#include "btd/BTDUndoStore.h"
#include "btd/VictoryLocationClass.h"
#include "core/ListBoxData.h"

namespace torvek {

class Settings;

enum class BTDField { Version, MapIndex, MapName, BriefingAllied, BriefingAxis };

// The map a BTD was loaded for, as its data file describes it. Importing a
// file keeps it: an imported BTD is drawn over, and tested against, the map
// loaded last.
struct BTDMapState {
  std::string folder;        // the folder of the map's files; "" before any map
  std::string name;          // the map's base name (its files' name)
  std::string displayName;   // line 2 of the data file; "" when none
  std::string dataFileName;  // the data file's name when it was read, else ""
  int32_t megaX = 0;         // size in mega tiles; 0 while unknown
  int32_t megaY = 0;
  std::string overviewPath;  // the map's ".OVM" picture (it may not exist)

  bool operator==(const BTDMapState&) const = default;
};

// The window's copies of the BTD check switches and the map-value weights.
struct BTDDocumentSettings {
  bool checkValuePoints = true;
  bool checkQuotationMarks = false;
  bool checkExitBorder = true;
  bool checkNoEmptyEntriesImport = true;
  bool checkBriefingTexts = true;
  MapValueWeights weights;
};

// The copies as the application's settings hold them.
BTDDocumentSettings btdDocumentSettingsOf(const Settings& settings);

// What a listener hears. The VL list has listeners of its own (ListBoxData).
enum class BTDDocumentEvent {
  Replaced,      // a load, import or new BTD replaced fields, rows, path and form
  Map,           // a load replaced the map (size, name, overview picture)
  FieldChanged,  // a field's text was set
  ChangeMark,    // the change mark or the VL count caption
  PathOrForm,    // a Save As took a new path and form
  MapValue,      // the map value, and so the map-size line
};

class BTDDocument {
 public:
  using Listener = std::function<void(BTDDocumentEvent)>;

  BTDDocument();
  BTDDocument(const BTDDocument&) = delete;
  BTDDocument& operator=(const BTDDocument&) = delete;

  // --- Contents ----------------------------------------------------------------
  const std::string& field(BTDField which) const;
  const BTDFieldTexts& fields() const { return fields_; }
  // The VL list; the window's list box shows and selects in it. Rows moved by
  // dragging count as an edit.
  ListBoxData& vls() { return vls_; }
  const ListBoxData& vls() const { return vls_; }
  std::vector<VLRow> rows() const;
  BTDDocumentContents contents() const;

  // The file "Save BTD" writes, and its form (4, 5, 6; -1 for a file whose
  // form was not recognised, which Save never overwrites).
  const std::string& path() const { return path_; }
  int32_t form() const { return form_; }
  bool formRecognised() const;

  // --- Change mark ---------------------------------------------------------------
  bool changed() const { return changed_; }
  void MarkChanged(bool changed);
  // "Victory Locations" until the first change marking, then
  // "Victory Locations (n)" with the current row count.
  std::string vlGroupCaption() const;

  // --- Settings ----------------------------------------------------------------
  const BTDDocumentSettings& settings() const { return settings_; }
  // Takes new switches and weights (the preferences window changed them);
  // runs no check.
  void setSettings(const BTDDocumentSettings& settings) { settings_ = settings; }
  void InitMyPropertiesFromGlobalProperties(const Settings& settings);

  // --- Map ---------------------------------------------------------------------
  const BTDMapState& map() const { return map_; }
  bool mapSizeKnown() const { return map_.megaX > 0 && map_.megaY > 0; }
  // The maps of the loaded map's installation ("index    name"): the exit
  // targets the exit pop-up offers.
  const std::vector<std::string>& exitTargets() const { return exitTargets_; }
  int32_t mapValue() const { return mapValue_; }
  std::string mapSizeText() const;

  // --- Replacing the BTD (after a successful read; see BTDFileCommands.h) --------
  // A loaded map: its state, and its installation's maps when known.
  void adoptMap(const BTDMapState& map, std::optional<std::vector<std::string>> exitTargets);
  // A BTD read from path becomes the open one: fields, rows, path and form;
  // the undo is emptied and the change mark cleared.
  void adoptRead(const BTDDocumentContents& contents, const std::string& path);
  // A new BTD with default values for a map without one, to be written to
  // path (text form); marked changed, since no file holds it yet.
  void adoptNew(const std::string& mapName, const std::string& path);

  // --- Saving --------------------------------------------------------------------
  // The bytes of the BTD in form, or why the form cannot take it.
  BTDSavePlan planSave(int32_t form) const;
  // Writes the BTD in form to path through the safe save; on success clears
  // the change mark. False, with a text for the user in *why, when the form
  // refuses the BTD or the file cannot be written: then nothing changed but
  // perhaps the set-id bits the system cleared, which *why then tells too.
  // On success *told, when given, holds what the user is still to be told
  // (the set-id bits the system cleared, clearedBitsMessage), mostly nothing.
  bool saveTo(const std::string& path, int32_t form, std::string* why, std::string* told = nullptr);
  // "Save BTD": the remembered file in the remembered form. Refused while no
  // file is named or the form was not recognised.
  bool save(std::string* why, std::string* told = nullptr);
  // Save As: saveTo, then the new path and form become the document's.
  bool saveAs(const std::string& path, int32_t form, std::string* why, std::string* told = nullptr);

  // --- Fields --------------------------------------------------------------------
  // A field's new text (typed, pasted or set by a dialog): marks changed.
  void setField(BTDField which, const std::string& text);

  // --- VL list: mode, tasks and undo ----------------------------------------------
  bool dragReorder() const { return vls_.EnableDragReorder(); }
  // Drag-reorder mode (no cell editable) or editing mode (every cell editable).
  void EnableDragReorderVL(bool enable);

  // List task codes: 0 add an empty row above the current row (at the end
  // without one), 1 below it, 2 duplicate the selected rows, 3 delete the
  // selected rows or the current row, 4 and 5 text size one smaller or
  // larger. Tasks 0 to 3 mark changed; 2 and 3 keep what they change for
  // undo, 0 and 1 empty the undo. False when task 2 or 3 found nothing to act
  // on (the caller beeps).
  bool ThisListBoxTask(int32_t task);

  const BTDUndoStore& undo() const { return undo_; }
  bool undoAvailable() const { return undo_.available(); }
  // Puts the kept rows back; marks changed when the list then differs from
  // the one last loaded or saved. False when nothing was kept.
  bool RestoreFromUndo();
  void EmptyAllUndo() { undo_.clear(); }

  // --- VL list: commands -------------------------------------------------------------
  // "Add new VL": an empty row by task 0, filled "new VL", "50", "", "", "-1".
  void addNewVL();
  // "Add VL here": a row appended with the given mega tile.
  void addVLAt(int32_t megaX, int32_t megaY);
  // Selects exactly the rows out of the grid and deletes them by task 3.
  bool RemoveAllVLsOutOfGrid();
  // Selects every row and deletes them by task 3.
  bool deleteAllVLs();

  // --- VL list: single edits (each marks changed and empties the undo) ----------------
  // An in-place edit of (row, column) has ended: returns the messages of the
  // checks that column calls for; a points edit recomputes the map value.
  std::vector<std::string> cellEditEnded(int32_t row, int32_t column);
  // A choice of the points or exit pop-up for the current row; False when
  // there is no current row or the choice writes nothing.
  bool choosePoints(const std::string& itemText);
  bool chooseExit(const std::string& itemText);
  // The checks after the points pop-up closed (chosen or not); the exit
  // pop-up calls for CheckAllCheckings.
  std::vector<std::string> checksAfterPointsPopup();
  // The VL dialog's record for a click on mega tile (megaX, megaY): the
  // values of row when it is a row of the list, else a new VL there. The
  // record holds its name as game text (Windows-1252), like every VL record.
  VictoryLocationClass vlForDialog(int32_t row, int32_t megaX, int32_t megaY) const;
  // The VL dialog's result: nothing removes row (and recomputes the map
  // value), a record overwrites row (or is appended when row is no row of
  // the list) and runs the enabled checks. Returns the check messages.
  std::vector<std::string> StoreBackVL(const std::optional<VictoryLocationClass>& vl, int32_t row);
  // A VL dragged on the overview to another mega tile: the whole list is
  // kept for undo first, so that Undo puts the VL back, and the BTD is marked
  // changed. The moves between beginOverviewDrag and endOverviewDrag (one
  // press on the overview) are one undo step. Nothing happens for no row, or
  // when the VL already stands there.
  void SetMouseMegaFromCanvas(int32_t row, int32_t megaX, int32_t megaY);
  void beginOverviewDrag();
  void endOverviewDrag();
  // The first row whose position is the mega tile; nothing when none is.
  std::optional<int32_t> rowAtMega(int32_t megaX, int32_t megaY) const;
  // The mega tile of row's VL when it has a valid position inside the map
  // (the tile the overview frames after a click on the row); else nothing.
  std::optional<std::pair<int32_t, int32_t>> tileOfRow(int32_t row) const;

  // --- Edit menu on the VL list --------------------------------------------------------
  void copyRows();
  bool cutRows();    // copy, then task 3
  bool clearRows();  // task 3
  void pasteRows();  // replaces the selected rows; marks changed
  void selectAllRows();

  // --- Checks and information --------------------------------------------------------
  // The rows as the checks read them: an invalid position reads as (-1, -1),
  // an empty or invalid exit as no exit.
  std::vector<VLCheckRow> checkRows() const;
  bool IsOutOfGrid(int32_t x, int32_t y) const;
  bool IsAnyOutOfGrid() const;
  // "Delete all VLs out of map" can act: a map size is known and some VL
  // lies outside it.
  bool canDeleteVLsOutOfMap() const;
  // The enabled checks' messages, value points first; then the map value.
  std::vector<std::string> CheckAllCheckings();
  void CheckMapValue();
  std::string infoAboutBriefingTextLength(int32_t limit) const;
  std::string infoAboutNumberOfVLs() const;
  std::string infoAboutMapIndexNumber() const;

  // --- Listeners ---------------------------------------------------------------
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  std::string& fieldRef(BTDField which);
  void setRows(const std::vector<VLRow>& rows);
  void fillRow(int32_t row, const VLRow& cells);
  // A list edit that keeps nothing for undo: a snapshot taken before it would
  // wipe the edit out.
  void listEdited();
  std::vector<std::string> runChecks(bool valuePoints, bool border);
  void notify(BTDDocumentEvent event);

  BTDFieldTexts fields_;
  ListBoxData vls_;
  std::string path_;
  int32_t form_ = 6;
  bool changed_ = false;
  bool captionShowsCount_ = false;
  BTDUndoStore undo_;
  std::vector<VLRow> savedRows_;
  BTDDocumentSettings settings_;
  BTDMapState map_;
  std::vector<std::string> exitTargets_;
  int32_t mapValue_ = 0;
  // Whether the drag now under way has kept its undo step.
  enum class DragUndo { None, Pending, Taken } dragUndo_ = DragUndo::None;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace torvek
