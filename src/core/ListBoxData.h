#pragma once
// The contents and settings of one multi-column list box, without any
// widget: rows of cells (text, value tag, bold, italic), the selection, the
// last-added row, hierarchical folder rows, and the look the window code sets
// (headings, column widths, editable columns, font, grid lines, modes).
//
// A view follows through listeners: structural changes come as an
// "about to" / "done" pair so a Qt model can bracket them, and cell changes
// name the one cell, so a large list never has to reset its view for an edit.
// Inside a ChangeBatch, cell changes are held back and reported when the
// batch ends as one RowsChanged per run of changed rows, so a command that
// rewrites thousands of cells costs its views a few notices. Each names the
// span of columns the batch changed, so a view need not repaint the rows'
// other cells (nothing at all when those columns are hidden).
//
// A TextJournal attached to the list records what each change replaced
// (texts and rows, not tags, marks or selection), so the list's texts and
// rows can be put back as they were when the journal was attached, at the
// cost of what changed since: the undo of a document.
//
// Rows and columns count from 0. A row index outside the list, or a column
// outside 0..kMaxColumns-1, makes a reader answer the empty value and a
// writer do nothing: the list never fails on a bad index.
//
// Cell texts are UTF-8 for display; game text is converted by the caller.
// They are kept column by column (ListBoxDataColumns.h), and the marks apart
// and only for cells that have one, so a pass over one column of a long list
// reads consecutive memory.
//
// Hierarchical lists keep one flat row order, as shown: a folder's children
// are ordinary rows directly below it, one level deeper, and exist only while
// the folder is expanded. Expanding calls the expand handler, and rows added
// from inside it (AddRow, AddFolder) become the folder's children.

#include <any>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListBoxDataColumns.h"
#include "core/ListBoxDataRowOrder.h"
#include "core/ListenerList.h"

namespace torvek {

struct ListBoxChange {
  enum class Kind {
    CellChanged,            // row, column: text, tag, bold or italic
    RowsChanged,            // row = first, count: cells of these rows (a batch's summary)
                            //   in columns column..lastColumn; column -1: any column
    RowChanged,             // row: row tag, folder or expanded state
    RowsAboutToBeInserted,  // row = first, count
    RowsInserted,
    RowsAboutToBeRemoved,   // row = first, count
    RowsRemoved,
    RowAboutToBeMoved,      // row = from, destination = final index
    RowMoved,
    AboutToReset,           // all rows may change order or number (sort,
    Reset,                  //   delete all, column count)
    SelectionRepaint,       // selected flags changed inside a batch
    SelectionChanged,       // the selection changed (once per batch)
    HeadingsChanged,        // headings or the heading row switch
    ColumnWidthsChanged,
    ColumnsEditableChanged,
    LookChanged,            // font, size, grid lines, modes, hierarchy
    ScrollToRow,            // row: a request to bring the row into view
  };
  Kind kind;
  int32_t row = -1;
  int32_t count = 0;
  int32_t column = -1;
  int32_t destination = -1;
  int32_t lastColumn = -1;  // RowsChanged: the last changed column
};

// What a text journal holds, or can hold without growing: its changes, and
// the bytes of the cell texts they replaced.
struct TextJournalSize {
  size_t entries = 0;
  size_t textBytes = 0;
};

// What the texts and rows of a list were before each change while the
// journal was attached (ListBoxData::setTextJournal), newest last. A cell
// change costs a small entry and its old text's bytes in one shared buffer,
// so a command that rewrites thousands of cells records them cheaply.
class TextJournal {
 public:
  bool empty() const { return entries_.empty(); }
  // Empties the journal. Its buffers keep their room, so that as many
  // changes again are recorded without new memory.
  void clear();
  TextJournalSize size() const { return {entries_.size(), texts_.size()}; }
  TextJournalSize capacity() const { return {entries_.capacity(), texts_.capacity()}; }
  // Frees a buffer of an empty journal whose room is more than keep.
  void releaseBeyond(TextJournalSize keep);

 private:
  friend class ListBoxData;
  // The texts of rows a change removed or replaced, column by column: row r's
  // text of column c at c * count + r, for the list's columns then.
  struct RowTexts {
    int32_t count = 0;
    int32_t width = 0;
    std::vector<std::string> texts;
  };
  // Each entry's data lies in the buffers below in the order of the
  // entries: a Cell entry's text follows the texts of the Cell entries
  // before it, a Removed or Replaced entry's rows, a Reordered entry's order
  // and a Moved entry's destination likewise. So an entry needs no offset,
  // and a command that rewrites a long list's numbers records 8 bytes per
  // cell: fresh memory is what such a command costs most.
  struct Entry {
    enum class Kind : uint8_t { Cell, Inserted, Removed, Moved, Reordered, Replaced };
    // A text this long or longer has its length in longSizes_.
    static constexpr uint16_t kLongText = 0xFFFF;
    int32_t row = 0;  // Cell, Inserted, Removed: the row; Moved: from
    Kind kind = Kind::Cell;
    uint8_t column = 0;  // Cell: the column
    uint16_t size = 0;   // Cell: the length of the text before, or kLongText
  };

  std::vector<Entry> entries_;
  std::string texts_;                         // the cells' texts before, back to back
  std::vector<uint32_t> longSizes_;           // Cell: the lengths of kLongText or more
  std::vector<int32_t> moveTargets_;          // Moved: the row it went to
  std::vector<RowTexts> rows_;                // Removed, Replaced: the rows' texts before
  std::vector<std::vector<int32_t>> orders_;  // Reordered: row i came from row order[i]
};

class ListBoxData {
 public:
  static constexpr int32_t kMaxColumns = 256;

  enum class SelectionType : int32_t { Single = 0, Multiple = 1 };

  // Vertical and horizontal grid-line styles as stored in the settings.
  enum GridLineStyle : int32_t {
    GridDefault = 0,  // the list's default: none
    GridNone = 1,
    GridThinDotted = 2,
    GridThinSolid = 3,
    GridThickSolid = 4,
    GridDoubleThinSolid = 5,
  };

  using Listener = ListenerList<ListBoxChange>::Listener;
  using RowHandler = std::function<void(int32_t row)>;

  explicit ListBoxData(int32_t columnCount = 1);
  ListBoxData(const ListBoxData&) = delete;
  ListBoxData& operator=(const ListBoxData&) = delete;

  // --- Columns and look -----------------------------------------------------
  int32_t ColumnCount() const { return columnCount_; }
  void setColumnCount(int32_t count);  // clamped to 1..kMaxColumns

  // Width text such as "110,60,*,0": pixels, "*" flexible, "n%" of the
  // list's width, 0 hides the column (see ListBoxColumnWidths.h).
  const std::string& ColumnWidths() const { return columnWidths_; }
  void setColumnWidths(const std::string& widths);
  // Puts one column's width into the text (the view calls this when the user
  // drags a column edge), keeping the other entries as they were.
  void setColumnWidthEntry(int32_t column, int32_t pixels);

  bool HasHeading() const { return hasHeading_; }
  void setHasHeading(bool on);
  std::string Heading(int32_t column) const;
  void setHeading(int32_t column, const std::string& text);

  bool ColumnEditable(int32_t column) const;
  void setColumnEditable(int32_t column, bool on);
  void setAllColumnsEditable(bool on);

  bool ColumnsResizable() const { return columnsResizable_; }
  void setColumnsResizable(bool on);

  // "System" or "" means the platform's font; a size of 0 or below the
  // platform's default size.
  const std::string& TextFont() const { return textFont_; }
  void setTextFont(const std::string& name);
  int32_t TextSize() const { return textSize_; }
  void setTextSize(int32_t points);

  int32_t GridLinesVertical() const { return gridLinesVertical_; }
  void setGridLinesVertical(int32_t style);
  int32_t GridLinesHorizontal() const { return gridLinesHorizontal_; }
  void setGridLinesHorizontal(int32_t style);

  bool EnableDragReorder() const { return enableDragReorder_; }
  void setEnableDragReorder(bool on);

  bool Hierarchical() const { return hierarchical_; }
  void setHierarchical(bool on);

  // Sorting: the column Sort() uses (-1 none) and its direction (1 ascending,
  // -1 descending). A click on a heading sorts only when HeadingClickSorts.
  int32_t SortedColumn() const { return sortedColumn_; }
  void setSortedColumn(int32_t column);
  int32_t ColumnSortDirection() const { return sortDirection_; }
  void setColumnSortDirection(int32_t direction);
  bool HeadingClickSorts() const { return headingClickSorts_; }
  void setHeadingClickSorts(bool on);
  // Orders the rows by the text of SortedColumn (SortLess, stable); a
  // folder's children stay below it and are ordered among themselves.
  // Nothing happens while SortedColumn is -1.
  void Sort();
  // Sets the column and ascending direction, then sorts.
  void SortByColumn(int32_t column, int32_t direction = 1);
  // How Sort() orders two cell texts (a strict weak order); byte order while
  // none is set.
  using SortLess = std::function<bool(const std::string&, const std::string&)>;
  void setSortLess(SortLess less) { sortLess_ = std::move(less); }
  // Orders the rows of a list without folders by less(a, b) over row
  // indices (stable), as Sort() does by the texts of the sorted column; the
  // sort column stays as it is. A template, so that the comparisons over a
  // long list are not calls through a function object.
  template <typename RowLess>
  void SortRows(const RowLess& less) {
    if (rows_.size() < 2) return;
    std::vector<int32_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    sortFlat(order, less);
    applyOrder(order);
  }

  // --- Rows ----------------------------------------------------------------
  int32_t ListCount() const { return static_cast<int32_t>(rows_.size()); }
  // The row most recently appended or inserted; -1 when there is none.
  int32_t LastIndex() const { return lastIndex_; }

  // Appends a row whose column 0 holds text and returns its index. Inside an
  // expand handler the row becomes a child of the expanding folder instead.
  int32_t AddRow(const std::string& text = "");
  int32_t AddFolder(const std::string& text = "");
  // Inserts a row at index (clamped to 0..ListCount), at the depth of the
  // row that was there (0 at the end); returns its index.
  int32_t InsertRow(int32_t index, const std::string& text = "");
  int32_t InsertFolder(int32_t index, const std::string& text = "");
  // Makes room for count rows in all (at most kMaxReservedRows), so that
  // rows appended up to that many take no new memory and move no text: for
  // a reader that knows from its file how many rows a list will have.
  static constexpr int32_t kMaxReservedRows = 1 << 20;
  void reserveRows(int32_t count);
  // Removes the row and, when it is an expanded folder, its children.
  void RemoveRow(int32_t row);
  void DeleteAllRows();
  // Moves one row so that it ends at index to (drag-reordering). Only in a
  // list without folders and children; False when nothing moved.
  bool MoveRow(int32_t from, int32_t to);
  // Replaces every row of this list with the rows of source, which is left
  // empty; cells, tags and marks move as they are, unselected. One reset
  // notice on each list, so a view bound to this list follows in one step
  // (a document read into a fresh list takes the place of the shown one).
  void takeRowsFrom(ListBoxData& source);

  // --- Cells ---------------------------------------------------------------
  std::string Cell(int32_t row, int32_t column) const;
  // The text in place, without a copy: it stays until this list's rows are
  // inserted, removed or reordered, or the cell is written. Inline, as the
  // passes over a long list read a cell of every row.
  const std::string& CellRef(int32_t row, int32_t column) const {
    if (!validRow(row) || column < 0) return noText();
    const std::string* text = texts_.find(row, column);
    return text ? *text : noText();
  }
  void setCell(int32_t row, int32_t column, const std::string& text) { setCellText(row, column, text); }
  // Value tag of any type; an empty std::any when unset.
  const std::any& CellTag(int32_t row, int32_t column) const;
  void setCellTag(int32_t row, int32_t column, std::any tag);
  bool CellBold(int32_t row, int32_t column) const;
  void setCellBold(int32_t row, int32_t column, bool on);
  bool CellItalic(int32_t row, int32_t column) const;
  void setCellItalic(int32_t row, int32_t column, bool on);
  const std::any& RowTag(int32_t row) const;
  void setRowTag(int32_t row, std::any tag);

  // --- Hierarchy -------------------------------------------------------------
  bool RowIsFolder(int32_t row) const;
  int32_t RowDepth(int32_t row) const;
  bool Expanded(int32_t row) const;
  // Expanding a closed folder calls the expand handler; collapsing removes
  // the folder's children and then calls the collapse handler.
  void setExpanded(int32_t row, bool on);
  void setExpandRowHandler(RowHandler handler) { expandHandler_ = std::move(handler); }
  void setCollapseRowHandler(RowHandler handler) { collapseHandler_ = std::move(handler); }

  // --- Selection ----------------------------------------------------------
  SelectionType selectionType() const { return selectionType_; }
  void setSelectionType(SelectionType type);  // keeps the current selection
  // The first selected row, -1 when none is selected.
  int32_t ListIndex() const;
  // Makes row the only selected row and asks the view to show it; -1 (or any
  // index outside the list) deselects every row.
  void setListIndex(int32_t row);
  int32_t SelCount() const { return selCount_; }
  bool Selected(int32_t row) const;
  // In single selection, selecting a row deselects the others.
  void setSelected(int32_t row, bool on);
  void selectRange(int32_t from, int32_t to, bool keepOthers);
  void deselectAll();

  // Holds back SelectionChanged until the outermost batch ends, so a loop
  // over many rows reports one change. Views still repaint meanwhile.
  class SelectionBatch {
   public:
    explicit SelectionBatch(ListBoxData* data);
    ~SelectionBatch();
    SelectionBatch(const SelectionBatch&) = delete;
    SelectionBatch& operator=(const SelectionBatch&) = delete;

   private:
    ListBoxData* data_;
  };

  // Asks the view to scroll row into view.
  void ScrollToRow(int32_t row);

  // --- Batches of cell changes ------------------------------------------------
  // Until the outermost batch ends, cell changes (text, tag, bold, italic,
  // row tag) are not reported one by one: the batch's end reports one
  // RowsChanged for each run of changed rows, naming the span of columns
  // changed anywhere in the batch. A change of the rows
  // themselves (insert, remove, move, reset) first reports what is held, so
  // every notice names rows as they are when it comes.
  class ChangeBatch {
   public:
    explicit ChangeBatch(ListBoxData* data);
    ~ChangeBatch();
    // Ends the batch before its destruction, so that what a listener throws
    // while hearing of the held changes reaches the caller; the destructor
    // then does nothing.
    void end();
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

   private:
    ListBoxData* data_;
  };

  // --- Text journal -----------------------------------------------------------
  // From now on every change of a text or of the rows is recorded in journal
  // (nullptr: none). The journal must outlive its attachment.
  void setTextJournal(TextJournal* journal) { journal_ = journal; }
  TextJournal* textJournal() const { return journal_; }
  // Puts back the texts and rows the journal recorded, newest change first,
  // and empties it; no row counts as the last added any more. The journal
  // must not be attached to this list any more. Rows put back are plain and
  // unselected; the rest keep their marks (clearRowMarks drops them).
  void revertTextJournal(TextJournal& journal);
  // Whether reverting the journal would change any text or row: exact for
  // a journal of cell changes; one that also inserted, removed, moved or
  // replaced rows always counts as a change.
  bool journalChangesTexts(const TextJournal& journal) const;
  // Every row unselected, every cell without tag, bold or italic mark, at
  // the cost of the rows that have any.
  void clearRowMarks();

  // --- Change counter -----------------------------------------------------------
  // Grows whenever a text of the column changes or rows are added, removed
  // or put in another order: what a caller built from the column's texts
  // (an index of rows by value) is still right while it stays the same.
  uint64_t columnTextVersion(int32_t column) const;

  // --- Listeners --------------------------------------------------------------
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  // A cell's tag, bold and italic marks, kept apart from the texts and only
  // for cells that have one.
  struct CellMark {
    std::any tag;
    int32_t column = 0;
    bool bold = false;
    bool italic = false;
  };
  struct Row {
    std::vector<CellMark> marks;  // none for a plain row
    std::any tag;
    int32_t depth = 0;
    bool selected = false;
    bool folder = false;
    bool expanded = false;
    bool marked = false;  // some cell may hold a tag, bold or italic mark
  };
  // Where rows added during an expand handler go.
  struct ExpandContext {
    int32_t insertAt;
    int32_t depth;
  };

  bool validRow(int32_t row) const { return row >= 0 && row < ListCount(); }
  // What a cell outside the list, or not written, holds.
  static const std::string& noText();
  static bool validColumn(int32_t column) { return column >= 0 && column < kMaxColumns; }
  const CellMark* markAt(int32_t row, int32_t column) const;
  // The cell's marks for writing, added when it has none; row and column valid.
  CellMark& markForWrite(int32_t row, int32_t column);
  // Drops the marks of a cell that holds none any more.
  void dropPlainMark(int32_t row, int32_t column);
  // Sets bold or italic.
  void setMarkFlag(int32_t row, int32_t column, bool CellMark::*flag, bool on);
  int32_t addRowImpl(const std::string& text, bool folder);
  int32_t insertRowImpl(int32_t index, const std::string& text, bool folder, int32_t depth);
  int32_t subtreeEnd(int32_t row) const;  // one past the row's last descendant
  void removeRange(int32_t first, int32_t count);
  // Puts rows (none of them selected) and their texts in place of all rows,
  // with one reset notice; rows and texts get the old ones.
  void replaceAllRows(std::vector<Row>& rows, ListBoxDataColumns& texts);
  bool hasHierarchy() const;
  void sortRange(std::vector<int32_t>& order, int32_t first, int32_t end, int32_t depth) const;
  // Puts row order[i] at i, with one reset notice when any row moves.
  void applyOrder(const std::vector<int32_t>& order);
  bool sortsBefore(int32_t a, int32_t b) const;  // rows by the sorted column
  void selectionTouched();
  void cellTouched(int32_t row, int32_t column);
  void setCellText(int32_t row, int32_t column, std::string_view text);
  // Rows were added, removed or reordered.
  void rowsTouched() { rowsVersion_ = ++versionClock_; }
  // Holds back rows first..last as changed in columns firstColumn..
  // lastColumn (-1: in any column) until the batch ends.
  void holdChangedRows(int32_t first, int32_t last, int32_t firstColumn = -1, int32_t lastColumn = -1);
  // Reports the cell changes a batch holds back, before a change of rows.
  void flushChangedRows();
  // The texts of count rows from first, in the list's columns.
  TextJournal::RowTexts rowTexts(int32_t first, int32_t count) const;
  // Puts the rows' texts into texts at row first, where count empty rows wait.
  static void rowsFromTexts(TextJournal::RowTexts& rows, int32_t first, ListBoxDataColumns& texts);
  void recordCell(int32_t row, int32_t column, std::string_view before);
  void recordRows(TextJournal::Entry::Kind kind, int32_t row, TextJournal::RowTexts rows);
  void record(TextJournal::Entry entry);
  void recordMove(int32_t from, int32_t to);
  void notify(const ListBoxChange& change);
  void notify(ListBoxChange::Kind kind, int32_t row = -1, int32_t count = 0, int32_t column = -1,
              int32_t destination = -1);

  int32_t columnCount_;
  std::vector<Row> rows_;
  ListBoxDataColumns texts_;  // the cells' texts, in step with rows_
  std::vector<std::string> headings_;
  std::vector<bool> editable_;
  std::string columnWidths_;
  bool hasHeading_ = false;
  bool columnsResizable_ = true;
  std::string textFont_ = "System";
  int32_t textSize_ = 0;
  int32_t gridLinesVertical_ = GridDefault;
  int32_t gridLinesHorizontal_ = GridDefault;
  bool enableDragReorder_ = false;
  bool hierarchical_ = false;
  int32_t sortedColumn_ = -1;
  int32_t sortDirection_ = 1;
  bool headingClickSorts_ = false;
  SortLess sortLess_;
  SelectionType selectionType_ = SelectionType::Single;
  int32_t lastIndex_ = -1;
  int32_t selCount_ = 0;
  mutable int32_t firstSelected_ = -1;
  mutable bool firstSelectedKnown_ = true;
  int batchDepth_ = 0;
  bool batchChanged_ = false;
  int changeBatchDepth_ = 0;
  // The rows a change batch holds back, one bit each, and the first and
  // last of them (-1 for none).
  std::vector<uint64_t> changedWords_;
  int32_t changedFirst_ = -1;
  int32_t changedLast_ = -1;
  // The columns they changed in: -1..-1 none yet; changedAnyColumn_ when
  // some change was not to one cell (a row tag, rows put back).
  int32_t changedColumnFirst_ = -1;
  int32_t changedColumnLast_ = -1;
  bool changedAnyColumn_ = false;
  uint64_t versionClock_ = 0;
  uint64_t rowsVersion_ = 0;
  std::vector<uint64_t> columnVersions_;
  TextJournal* journal_ = nullptr;
  std::vector<ExpandContext> expandStack_;
  RowHandler expandHandler_;
  RowHandler collapseHandler_;
  ListenerList<ListBoxChange> listeners_;
};

// Reads a value tag as the list's callers do: a text tag as itself, a whole
// number as decimal text, a Boolean as "True"/"False"; unset or any other
// type as "".
std::string tagText(const std::any& tag);
// A whole-number tag as itself, a Boolean as 1/0, a text tag by its leading
// number (textToInt32: saturated at the Int32 limits); unset or any other
// type as 0.
int64_t tagInt(const std::any& tag);
// True only for a Boolean tag holding True.
bool tagBool(const std::any& tag);

}  // namespace torvek
