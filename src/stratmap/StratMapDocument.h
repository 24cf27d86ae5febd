#pragma once
// One StratMap.txt in memory: the nine lists (ListBoxData, shared with the
// list boxes that show them), the comment block before each section, the
// version, the scenario-editor side, the file path, the change mark and the
// counts the last load read.
//
// Views observe it: each list reports its own rows and cells through its
// listeners, and the document reports the rest (a load replacing it all, the
// change mark, the version, the path) through addListener. A window and the
// gadget preview may both observe one document.
//
// All text is UTF-8, as the lists hold it for display; the reader decodes
// the file's Windows-1252 bytes and the writer encodes them back exactly.
//
// The operations on the lists stand beside the class: MapReferences.h
// (lookups, name propagation, number format), Renumbering.h,
// ListSorting.h (sorting and the order a save needs), StratMapDefaults.h,
// StratMapReader.h and StratMapWriter.h; the editing commands in
// ListTasks.h, CellEditing.h, ListPaste.h and CommandDispatcher.h.
//
// Besides the file's contents the document keeps the state its editing
// commands share with every view: the one level of undo (StratMapUndo.h),
// the marked map, and the gadget status of each list.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ListBoxData.h"
#include "core/ListenerList.h"
#include "stratmap/MapReferenceIndex.h"
#include "stratmap/StratMapDefaults.h"
#include "stratmap/StratMapLists.h"
#include "stratmap/UndoSnapshotPool.h"

namespace torvek {

// Why a load or save did not happen. message is the text for the message box;
// detail, when not empty, is the system's reason (for a log or a second line).
struct StratMapError {
  std::string message;
  std::string detail;
};

// What the last load read from the file's count lines and side line; the
// writer takes its counts from the lists, never from here.
struct StratMapFileCounts {
  int32_t maps = 0;
  int32_t arrows = 0;
  int32_t gadgets = kGadgetRowCount;
  int32_t scenarioEditorSide = 1;
  int32_t navalAllied = 0;
  int32_t navalAxis = 0;
};

struct StratMapDocumentChange {
  enum class Kind {
    Replaced,            // a load put everything new in place: lists, comments, version,
                         //   side, path; the document is unchanged
    ChangedMark,         // changed() switched
    Version,             // version() (and with it autoSort()) switched
    AutoSort,            // autoSort() switched
    Path,                // path() switched
    CommentBlock,        // slot: one comment block was set
    ScenarioEditorSide,  // scenarioEditorSide() switched
    UndoAvailability,    // undoAvailable() switched
    HighlightMap,        // highlightMap() switched
    GdgStatus,           // slot: smIndex of the list whose gdgStatus() switched
  };
  Kind kind;
  int32_t slot = -1;
};

class GadgetSizeService;
struct StratMapSnapshot;

// The state of a gadget list's fit and check buttons.
enum class GdgStatus : int32_t {
  NoFile = 0,         // no ScrnGadg.gdg loaded yet
  NotCompared = 1,    // none after undo, renumbering or sorting
  Differences = 2,    // differences present
  NoDifferences = 3,  // no differences found
  Corrected = 4,      // differences corrected
};

class StratMapDocument {
 public:
  using Listener = ListenerList<StratMapDocumentChange>::Listener;

  // A new document: empty lists with their headings, the 15 labelled gadget
  // rows with the CC:TLD/LSA defaults, the default comment blocks, no path,
  // unchanged, in the given version (a window passes gSMVersion).
  explicit StratMapDocument(int32_t version = 0);
  // The same without the default texts: every comment block empty, and the
  // gadget rows hold only their labels. For a reader that sets the blocks
  // from its file and fills in the gadget defaults the file did not replace,
  // so that it does not build them only to overwrite them.
  struct WithoutDefaults {};
  StratMapDocument(int32_t version, WithoutDefaults);
  ~StratMapDocument();
  StratMapDocument(const StratMapDocument&) = delete;
  StratMapDocument& operator=(const StratMapDocument&) = delete;

  // --- The nine lists -----------------------------------------------------------
  ListBoxData& list(SmList which) { return *lists_[smIndex(which)]; }
  const ListBoxData& list(SmList which) const { return *lists_[smIndex(which)]; }
  // For a list box that shows the list (ListBox::setSharedData).
  const std::shared_ptr<ListBoxData>& sharedList(SmList which) const {
    return lists_[smIndex(which)];
  }

  // --- Comment blocks ----------------------------------------------------------------
  // Slot s (0 to 15) is written before section s (15 after the last); each
  // line ends with CR LF, except that the last line of slot 15 may have none.
  // Slots outside 0..17 read as "" and are not stored.
  const std::string& commentBlock(int32_t slot) const;
  void setCommentBlock(int32_t slot, std::string block);

  // --- Version, side, path, change mark ------------------------------------------------
  // 0 "WaR / TLD" (the file has the SENAME section), 1 "LSA" (it has none).
  int32_t version() const { return version_; }
  bool IsStratmapVersionTLD() const { return version_ == 0; }
  // Sets the version and autoSort (on for 0, off otherwise). Switching to
  // another version marks the document changed: it changes what a save
  // writes. The caller also stores the version in gSMVersion.
  void SetStratmapVersion(int32_t version);

  // Whether a save renumbers and sorts all lists first (the window's
  // "automatically renumber and sort" box). Not saved in the file.
  bool autoSort() const { return autoSort_; }
  void setAutoSort(bool on);

  // The value of section 6: 0 Allied battle groups on the left of the
  // scenario editor, 1 on the right. Another value read from a file is kept
  // and written back unchanged; a view shows it as no choice.
  int32_t scenarioEditorSide() const { return scenarioEditorSide_; }
  void setScenarioEditorSide(int32_t side);

  // The file the document was loaded from or last saved to; "" for none.
  const std::string& path() const { return path_; }
  void setPath(std::string path);

  bool changed() const { return changed_; }
  void MarkChanged(bool changed);

  const StratMapFileCounts& fileCounts() const { return fileCounts_; }
  void setFileCounts(const StratMapFileCounts& counts) { fileCounts_ = counts; }

  // --- Files (StratMapFiles.cpp) ---------------------------------------------------------
  // Reads a StratMap.txt (or the file gSyntaxFileNameStratMap in a folder)
  // into a new document and, only when that succeeds, puts it in place of
  // this one: lists, comments, counts, side, path; the version when the file
  // tells it. The document is then unchanged. On failure nothing changes and
  // the error says why. The caller adds the path to the recent files.
  std::optional<StratMapError> load(const std::string& fileOrFolder);
  // Brings the lists into the order the file needs (ListSorting.h:
  // prepareForSave), checks that the file would read back as the document
  // says, and writes it through the safe save. Only a complete write makes
  // path the document's path, puts the lists into that order and clears the
  // change mark; on failure the document is untouched and the error says
  // why, and whether the old file is (it is, unless the error names the copy
  // that holds its old contents), and the set-id bits the system cleared
  // all the same. A read-only file is never replaced. With
  // dropArrowsWithoutMap the arrows whose start or end map was deleted are
  // removed first (ArrowsWithoutMap.h). After a save that was done, *told,
  // when given, holds what the user is still to be told (the set-id bits the
  // system cleared, clearedBitsMessage), mostly nothing.
  std::optional<StratMapError> save(const std::string& path, bool dropArrowsWithoutMap = false,
                                    std::string* told = nullptr);

  // Takes everything from a document read from a file: the rows of its nine
  // lists (which it is left without), its comment blocks, counts, side,
  // version, autoSort and path; then this document is unchanged. The lists
  // keep their identity, so views bound to them stay bound. The seven gadget
  // lists go to GdgStatus::NoFile: their new rows hold no gadget images.
  void adopt(StratMapDocument& loaded);

  // --- Undo (StratMapUndo.cpp) ----------------------------------------------------------
  // One level: a snapshot of the document as it was before the last command
  // that changed it. Available whenever a snapshot is held, whatever the
  // lists held then (an empty map list included). A row moved by dragging
  // (ListBoxData::MoveRow on one of the lists) is such a command: it takes a
  // snapshot first and marks the document changed.
  bool undoAvailable() const { return undo_ != nullptr; }
  // Replaces the snapshot with the document as it stands. Commands use
  // UndoableCommand (StratMapUndo.h), which also keeps the older snapshot
  // when the command turns out to change nothing.
  void CreateNewSnapshotForUndo();
  // No undo any more (a window opening; an edit that cannot be undone, so
  // that an older snapshot never wipes it out).
  void EmptyAllUndo();
  // Puts the snapshot back: the nine lists (texts only; every row
  // unselected, plain and untagged), the comment blocks, the version, the
  // scenario-editor side and, after a load, the path. The seven gadget lists go to
  // GdgStatus::NotCompared, the document is marked changed and the snapshot
  // is used up. False, with nothing changed, when there is none.
  bool EditUndoAction();
  // The snapshot held, or nullptr.
  const StratMapSnapshot* undoSnapshot() const { return undo_.get(); }
  // Puts snapshot in place of the held one (either may be null) and returns
  // the one held before.
  std::unique_ptr<StratMapSnapshot> exchangeUndoSnapshot(std::unique_ptr<StratMapSnapshot> snapshot);
  // The snapshots kept for the next commands, with their journals' room.
  UndoSnapshotPool& undoSnapshotPool() { return undoPool_; }

  // --- Shared editing state ----------------------------------------------------------
  // The marked map: the lists draw the rows that refer to it in the highlight
  // colour. -1 for none. Loading, saving, undo and renumbering keep it.
  int32_t highlightMap() const { return highlightMap_; }
  void setHighlightMap(int32_t map);

  // The fit/check state of a gadget list; NoFile for the start-screen gadget
  // and red-circle lists, which have none.
  GdgStatus gdgStatus(SmList list) const { return gdgStatus_[smIndex(list)]; }
  void setGdgStatus(SmList list, GdgStatus status);

  // Fitting and checking widths and heights against the gadget images. Until
  // a ScrnGadg.gdg is loaded, a service that says so.
  GadgetSizeService& gadgetSizes() const { return *gadgetSizes_; }
  void setGadgetSizes(std::shared_ptr<GadgetSizeService> service);

  // Which rows refer to a map (MapReferenceIndex.h); it checks itself
  // against the lists on every use, so any change of the lists is safe.
  MapReferenceIndex& referenceIndex() const { return referenceIndex_; }

  // --- Listeners ---------------------------------------------------------------------------
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  void notify(StratMapDocumentChange::Kind kind, int32_t slot = -1);
  // Sets member to value and tells the listeners, when that changes it.
  template <class T>
  void update(T& member, T value, StratMapDocumentChange::Kind kind);

  std::array<std::shared_ptr<ListBoxData>, kSmListCount> lists_;
  std::array<std::string, kCommentSlotCount> comments_;
  int32_t version_ = 0;
  bool autoSort_ = true;
  int32_t scenarioEditorSide_ = 1;
  std::string path_;
  bool changed_ = false;
  StratMapFileCounts fileCounts_;
  std::unique_ptr<StratMapSnapshot> undo_;
  UndoSnapshotPool undoPool_;
  int32_t highlightMap_ = -1;
  std::array<GdgStatus, kSmListCount> gdgStatus_{};
  std::shared_ptr<GadgetSizeService> gadgetSizes_;
  mutable MapReferenceIndex referenceIndex_;
  ListenerList<StratMapDocumentChange> listeners_;
};

}  // namespace torvek
