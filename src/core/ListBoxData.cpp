/*
 * Implements the list model declared in ListBoxData.h. Each setter compares with the stored value
 * and notifies listeners only on a real change. Each change of the rows follows one order: the
 * "about to" notice, then the journal record, then the change to rows_ and texts_ together. After
 * that come rowsTouched, the fix-up of lastIndex_, the cached first selection and the expand
 * contexts, and the "done" notice. Sorting builds a permutation of row indices and hands it to
 * applyOrder, which moves the rows once. notify reports held batch changes before any structural
 * notice.
 */
#include "core/ListBoxData.h"

#include <algorithm>
#include <numeric>

#include "core/ListBoxColumnWidths.h"
#include "core/TextNumbers.h"

namespace torvek {
namespace {

// Shared empty values returned by reference for cells and tags that hold nothing, so readers never
// return a reference to a temporary.
const std::string kEmptyText;
const std::any kEmptyTag;

}  // namespace

// A list always has 1 to kMaxColumns columns, even when asked for 0 or a negative count.
ListBoxData::ListBoxData(int32_t columnCount)
    : columnCount_(std::clamp<int32_t>(columnCount, 1, kMaxColumns)) {}

// --- Columns and look ---------------------------------------------------------

void ListBoxData::setColumnCount(int32_t count) {
  // Clamped before the comparison, so asking a one-column list for 0 columns sends no notice.
  count = std::clamp<int32_t>(count, 1, kMaxColumns);
  if (count == columnCount_) return;
  notify(ListBoxChange::Kind::AboutToReset);
  columnCount_ = count;
  // Counts as a change of rows, so columnTextVersion grows for every column.
  rowsTouched();
  notify(ListBoxChange::Kind::Reset);
}

void ListBoxData::setColumnWidths(const std::string& widths) {
  // No notice when the text is unchanged, including when setColumnWidthEntry rebuilds the same
  // text.
  if (widths == columnWidths_) return;
  columnWidths_ = widths;
  notify(ListBoxChange::Kind::ColumnWidthsChanged);
}

void ListBoxData::setColumnWidthEntry(int32_t column, int32_t pixels) {
  if (!validColumn(column)) return;
  // A negative width becomes 0, which hides the column. Missing entries before it become "*":
  // "110" with column 2 set to 50 gives "110,*,50".
  setColumnWidths(replaceColumnWidthEntry(columnWidths_, column, std::max<int32_t>(pixels, 0)));
}

void ListBoxData::setHasHeading(bool on) {
  if (on == hasHeading_) return;
  hasHeading_ = on;
  notify(ListBoxChange::Kind::HeadingsChanged);
}

std::string ListBoxData::Heading(int32_t column) const {
  // headings_ grows only as far as set columns, so a column past its end reads as an empty
  // heading.
  if (column < 0 || column >= static_cast<int32_t>(headings_.size())) return {};
  return headings_[column];
}

void ListBoxData::setHeading(int32_t column, const std::string& text) {
  if (!validColumn(column)) return;
  // Grows headings_ even when the new text is empty; that case then returns at the comparison
  // without a notice.
  if (column >= static_cast<int32_t>(headings_.size())) headings_.resize(column + 1);
  if (headings_[column] == text) return;
  headings_[column] = text;
  notify(ListBoxChange::Kind::HeadingsChanged, -1, 0, column);
}

// A column past the end of editable_ reads as not editable.
bool ListBoxData::ColumnEditable(int32_t column) const {
  return column >= 0 && column < static_cast<int32_t>(editable_.size()) && editable_[column];
}

void ListBoxData::setColumnEditable(int32_t column, bool on) {
  if (!validColumn(column)) return;
  if (column >= static_cast<int32_t>(editable_.size())) {
    // A column past the end of editable_ is already off, so turning it off neither grows the
    // vector nor notifies.
    if (!on) return;
    editable_.resize(column + 1, false);
  }
  if (editable_[column] == on) return;
  editable_[column] = on;
  notify(ListBoxChange::Kind::ColumnsEditableChanged, -1, 0, column);
}

void ListBoxData::setAllColumnsEditable(bool on) {
  // On: one true per current column. Off: an empty vector, since columns past its end read false.
  // Columns added later by setColumnCount are not covered.
  std::vector<bool> wanted(on ? columnCount_ : 0, on);
  if (wanted == editable_) return;
  editable_ = std::move(wanted);
  notify(ListBoxChange::Kind::ColumnsEditableChanged);
}

void ListBoxData::setColumnsResizable(bool on) {
  if (on == columnsResizable_) return;
  columnsResizable_ = on;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setTextFont(const std::string& name) {
  if (name == textFont_) return;
  textFont_ = name;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setTextSize(int32_t points) {
  if (points == textSize_) return;
  textSize_ = points;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setGridLinesVertical(int32_t style) {
  if (style == gridLinesVertical_) return;
  gridLinesVertical_ = style;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setGridLinesHorizontal(int32_t style) {
  if (style == gridLinesHorizontal_) return;
  gridLinesHorizontal_ = style;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setEnableDragReorder(bool on) {
  if (on == enableDragReorder_) return;
  enableDragReorder_ = on;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setHierarchical(bool on) {
  if (on == hierarchical_) return;
  hierarchical_ = on;
  notify(ListBoxChange::Kind::LookChanged);
}

void ListBoxData::setSortedColumn(int32_t column) {
  // Checked against kMaxColumns, not the current column count. Anything outside that range becomes
  // -1, which makes Sort() do nothing.
  sortedColumn_ = column >= 0 && column < kMaxColumns ? column : -1;
}

void ListBoxData::setColumnSortDirection(int32_t direction) {
  // Any negative value means descending; 0 and above mean ascending.
  sortDirection_ = direction < 0 ? -1 : 1;
}

// The sort settings send no notice; only Sort() changes what a view shows.
void ListBoxData::setHeadingClickSorts(bool on) { headingClickSorts_ = on; }

void ListBoxData::SortByColumn(int32_t column, int32_t direction) {
  setSortedColumn(column);
  setColumnSortDirection(direction);
  Sort();
}

void ListBoxData::Sort() {
  // With no sort column, or fewer than two rows, there is nothing to order.
  if (sortedColumn_ < 0 || rows_.size() < 2) return;
  std::vector<int32_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // Any folder or indented row makes the list hierarchical, so subtrees are sorted as blocks
  // starting at the first row's depth.
  if (hasHierarchy())
    sortRange(order, 0, ListCount(), rows_.front().depth);
  else
    sortFlat(order, [this](int32_t a, int32_t b) { return sortsBefore(a, b); });
  applyOrder(order);
}

void ListBoxData::applyOrder(const std::vector<int32_t>& order) {
  // Rows already in order: nothing changes, nothing to tell.
  const ListBoxDataRowOrder moves(order);
  if (!moves.movesAny()) return;
  // Kept so the end can tell whether the first selected row's index moved.
  const int32_t before = ListIndex();
  notify(ListBoxChange::Kind::AboutToReset);
  // The full permutation is journaled before any row moves, so a revert can undo it.
  if (journal_) {
    record({0, TextJournal::Entry::Kind::Reordered});
    journal_->orders_.push_back(order);
  }
  // Finds where the last-added row lands. With order {2,0,1} and lastIndex_ 0, newLast is 1. It
  // stays -1 when lastIndex_ is -1.
  int32_t newLast = -1;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == lastIndex_) newLast = static_cast<int32_t>(i);
  moves.apply([this](int32_t row) -> Row& { return rows_[static_cast<size_t>(row)]; });
  // The same moves are applied to the texts, so each row keeps its cells.
  texts_.reorder(moves);
  rowsTouched();
  lastIndex_ = newLast;
  // The set of selected rows is unchanged, but their positions are not, so the first selected row
  // is found again lazily.
  firstSelectedKnown_ = false;
  notify(ListBoxChange::Kind::Reset);
  // A selection notice only when the first selected index changed.
  if (ListIndex() != before) selectionTouched();
}

bool ListBoxData::sortsBefore(int32_t a, int32_t b) const {
  const std::string& ta = CellRef(a, sortedColumn_);
  const std::string& tb = CellRef(b, sortedColumn_);
  const bool descending = sortDirection_ < 0;
  // Descending swaps the arguments instead of negating the result. Equal texts are then "not
  // before" either way, and stable sorting keeps their original order.
  if (sortLess_) return descending ? sortLess_(tb, ta) : sortLess_(ta, tb);
  return descending ? tb < ta : ta < tb;
}

// Orders order[first, end), rows that all lie at depth or deeper, as blocks
// of one row at depth plus its descendants; then each block's children.
void ListBoxData::sortRange(std::vector<int32_t>& order, int32_t first, int32_t end,
                            int32_t depth) const {
  // A half-open span of positions in order: one row at depth followed by its descendants.
  struct Block {
    int32_t first;
    int32_t end;
  };
  std::vector<Block> blocks;
  // Depths 0,1,1,0 give the blocks [0,3) and [3,4).
  for (int32_t r = first; r < end;) {
    int32_t stop = r + 1;
    while (stop < end && rows_[order[stop]].depth > depth) ++stop;
    blocks.push_back({r, stop});
    r = stop;
  }
  // Blocks are compared by their first rows only, so children never get separated from their
  // folder.
  std::stable_sort(blocks.begin(), blocks.end(),
                   [&](const Block& a, const Block& b) { return sortsBefore(order[a.first], order[b.first]); });
  std::vector<int32_t> sorted;
  sorted.reserve(end - first);
  for (const Block& b : blocks)
    for (int32_t r = b.first; r < b.end; ++r) sorted.push_back(order[r]);
  // The reordered indices are written back into the same span of order.
  std::copy(sorted.begin(), sorted.end(), order.begin() + first);
  // The blocks are scanned again at their new positions. Only a block with at least two children
  // needs its children sorted, one level deeper.
  for (int32_t r = first; r < end;) {
    int32_t stop = r + 1;
    while (stop < end && rows_[order[stop]].depth > depth) ++stop;
    if (stop - r > 2) sortRange(order, r + 1, stop, depth + 1);
    r = stop;
  }
}

// --- Rows ---------------------------------------------------------------------

int32_t ListBoxData::AddRow(const std::string& text) { return addRowImpl(text, false); }

// Like AddRow, but the new row is a folder.
int32_t ListBoxData::AddFolder(const std::string& text) { return addRowImpl(text, true); }

int32_t ListBoxData::addRowImpl(const std::string& text, bool folder) {
  // Inside an expand handler, the innermost context gives the position and depth.
  if (!expandStack_.empty()) {
    const ExpandContext ctx = expandStack_.back();
    const int32_t at = insertRowImpl(ctx.insertAt, text, folder, ctx.depth);
    // insertRowImpl moved every context at or after `at` on by one,
    // this one included, so the next child lands below this one.
    return at;
  }
  // Outside a handler, rows are appended at the top level.
  return insertRowImpl(ListCount(), text, folder, 0);
}

int32_t ListBoxData::InsertRow(int32_t index, const std::string& text) {
  // The new row takes the depth of the row it pushes down, becoming its sibling; at the end it is
  // top level.
  index = std::clamp<int32_t>(index, 0, ListCount());
  return insertRowImpl(index, text, false, validRow(index) ? rows_[index].depth : 0);
}

int32_t ListBoxData::InsertFolder(int32_t index, const std::string& text) {
  index = std::clamp<int32_t>(index, 0, ListCount());
  return insertRowImpl(index, text, true, validRow(index) ? rows_[index].depth : 0);
}

int32_t ListBoxData::insertRowImpl(int32_t index, const std::string& text, bool folder,
                                   int32_t depth) {
  // Clamped again because addRowImpl passes an expand context's position unchecked.
  index = std::clamp<int32_t>(index, 0, ListCount());
  // Copied first: the text may be one of this list's cells, which move.
  std::string first = text;
  notify(ListBoxChange::Kind::RowsAboutToBeInserted, index, 1);
  // An insert journals only its index, since the new row replaced no text.
  if (journal_) record({index, TextJournal::Entry::Kind::Inserted});
  Row row;
  row.depth = depth;
  row.folder = folder;
  rows_.insert(rows_.begin() + index, std::move(row));
  texts_.insertRows(index, 1);
  // An empty text stores nothing; the cell then reads as empty through noText.
  if (!first.empty()) texts_.at(index, 0) = std::move(first);
  rowsTouched();
  // Contexts at or after the insert point shift down by one, so pending children keep their place.
  for (ExpandContext& ctx : expandStack_)
    if (ctx.insertAt >= index) ++ctx.insertAt;
  lastIndex_ = index;
  // An insert at or above the cached first selected row pushes it down by one.
  if (firstSelectedKnown_ && firstSelected_ >= index) ++firstSelected_;
  notify(ListBoxChange::Kind::RowsInserted, index, 1);
  return index;
}

void ListBoxData::reserveRows(int32_t count) {
  // Capped at kMaxReservedRows. A count no larger than the current rows reserves nothing.
  count = std::min(count, kMaxReservedRows);
  if (count <= ListCount()) return;
  texts_.reserve(count);
  // rows_ gets the room texts_ actually made, so the two stay the same size.
  rows_.reserve(static_cast<size_t>(texts_.roomRows()));
}

int32_t ListBoxData::subtreeEnd(int32_t row) const {
  // An invalid row returns itself, which gives a subtree of zero rows.
  if (!validRow(row)) return row;
  const int32_t depth = rows_[row].depth;
  // Depths 0,1,2,1,0 from row 0 give end 4: the next row at the same depth or shallower.
  int32_t end = row + 1;
  while (end < ListCount() && rows_[end].depth > depth) ++end;
  return end;
}

void ListBoxData::RemoveRow(int32_t row) {
  if (!validRow(row)) return;
  // Removes the row together with all of its descendants.
  removeRange(row, subtreeEnd(row) - row);
}

void ListBoxData::removeRange(int32_t first, int32_t count) {
  // Callers pass a range within the list; first is not checked here.
  if (count <= 0) return;
  // Selected rows are counted before the erase so selCount_ can be corrected afterwards.
  int32_t removedSelected = 0;
  for (int32_t r = first; r < first + count; ++r)
    if (rows_[r].selected) ++removedSelected;
  notify(ListBoxChange::Kind::RowsAboutToBeRemoved, first, count);
  // The removed rows' texts are copied into the journal before they are erased.
  if (journal_) recordRows(TextJournal::Entry::Kind::Removed, first, rowTexts(first, count));
  rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
  texts_.eraseRows(first, count);
  rowsTouched();
  // A context below the range moves up by count. One inside the range falls back to first.
  for (ExpandContext& ctx : expandStack_) {
    if (ctx.insertAt >= first + count)
      ctx.insertAt -= count;
    else if (ctx.insertAt > first)
      ctx.insertAt = first;
  }
  // With first 2 and count 3, a last index of 6 becomes 3, while 3 becomes -1 because that row is
  // gone.
  if (lastIndex_ >= first + count)
    lastIndex_ -= count;
  else if (lastIndex_ >= first)
    lastIndex_ = -1;
  selCount_ -= removedSelected;
  // If a selected row went, the first selected row is unknown until ListIndex scans again.
  // Otherwise it only shifts.
  if (removedSelected > 0) {
    firstSelectedKnown_ = false;
  } else if (firstSelectedKnown_ && firstSelected_ >= first + count) {
    firstSelected_ -= count;
  }
  notify(ListBoxChange::Kind::RowsRemoved, first, count);
  if (removedSelected > 0) selectionTouched();
}

void ListBoxData::DeleteAllRows() {
  // Swaps in empty storage; the old rows die with these locals.
  std::vector<Row> rows;
  ListBoxDataColumns texts;
  replaceAllRows(rows, texts);
}

void ListBoxData::takeRowsFrom(ListBoxData& source) {
  // Swapping a list with itself would empty it, so this returns at once.
  if (&source == this) return;
  std::vector<Row> rows;
  ListBoxDataColumns texts;
  // The source sends its own reset notice and ends up empty; its rows land in these locals.
  source.replaceAllRows(rows, texts);
  // Cleared so the rows match selCount_, which replaceAllRows resets to 0.
  for (Row& r : rows) r.selected = false;
  replaceAllRows(rows, texts);
}

void ListBoxData::replaceAllRows(std::vector<Row>& rows, ListBoxDataColumns& texts) {
  const bool hadSelection = selCount_ > 0;
  notify(ListBoxChange::Kind::AboutToReset);
  // Journaled unless both the old and the new list are empty, so a revert can bring the old rows
  // back.
  if (journal_ && !(rows_.empty() && rows.empty()))
    recordRows(TextJournal::Entry::Kind::Replaced, 0, rowTexts(0, ListCount()));
  // Swapped, so the caller's vectors receive the old rows.
  rows_.swap(rows);
  texts_.swap(texts);
  rowsTouched();
  lastIndex_ = -1;
  selCount_ = 0;
  firstSelected_ = -1;
  firstSelectedKnown_ = true;
  // Every pending child insert point now goes to the top of the new rows.
  for (ExpandContext& ctx : expandStack_) ctx.insertAt = 0;
  notify(ListBoxChange::Kind::Reset);
  if (hadSelection) selectionTouched();
}

bool ListBoxData::hasHierarchy() const {
  // A scan over every row, made by each MoveRow call and each Sort call.
  return std::any_of(rows_.begin(), rows_.end(),
                     [](const Row& r) { return r.folder || r.depth > 0; });
}

bool ListBoxData::MoveRow(int32_t from, int32_t to) {
  // Refused for any hierarchical list, where moving one row would split a subtree.
  if (!validRow(from) || !validRow(to) || from == to || hasHierarchy()) return false;
  const bool wasSelected = rows_[from].selected;
  const int32_t before = ListIndex();
  notify(ListBoxChange::Kind::RowAboutToBeMoved, from, 1, -1, to);
  // Recorded after the notice: a listener may attach the journal for it.
  if (journal_) recordMove(from, to);
  Row moving = std::move(rows_[from]);
  // Erase then insert, so to is the row's final index.
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(moving));
  texts_.moveRow(from, to);
  rowsTouched();
  if (lastIndex_ == from) {
    lastIndex_ = to;
  } else if (lastIndex_ >= 0) {
    // Moving row 1 to 4 turns a last index of 3 into 2. Moving row 4 to 1 turns 2 into 3.
    if (from < lastIndex_ && lastIndex_ <= to) --lastIndex_;
    else if (to <= lastIndex_ && lastIndex_ < from) ++lastIndex_;
  }
  firstSelectedKnown_ = false;
  notify(ListBoxChange::Kind::RowMoved, from, 1, -1, to);
  // Notifies if the moved row was selected or the first selected index changed.
  if (wasSelected || ListIndex() != before) selectionTouched();
  return true;
}

// --- Cells --------------------------------------------------------------------

const ListBoxData::CellMark* ListBoxData::markAt(int32_t row, int32_t column) const {
  if (!validRow(row)) return nullptr;
  // A linear search; only cells with a mark have an entry.
  for (const CellMark& m : rows_[row].marks)
    if (m.column == column) return &m;
  return nullptr;
}

ListBoxData::CellMark& ListBoxData::markForWrite(int32_t row, int32_t column) {
  std::vector<CellMark>& marks = rows_[row].marks;
  for (CellMark& m : marks)
    if (m.column == column) return m;
  // The returned reference lives only until the next mark is added to this row.
  CellMark& added = marks.emplace_back();
  added.column = column;
  return added;
}

void ListBoxData::dropPlainMark(int32_t row, int32_t column) {
  std::vector<CellMark>& marks = rows_[row].marks;
  const auto plain = std::find_if(marks.begin(), marks.end(), [column](const CellMark& m) {
    // Only an entry with no tag, bold or italic is dropped. The row's marked flag stays set, since
    // it only says a mark may exist.
    return m.column == column && !m.tag.has_value() && !m.bold && !m.italic;
  });
  if (plain != marks.end()) marks.erase(plain);
}

std::string ListBoxData::Cell(int32_t row, int32_t column) const { return CellRef(row, column); }

const std::string& ListBoxData::noText() { return kEmptyText; }

void ListBoxData::setCellText(int32_t row, int32_t column, std::string_view text) {
  if (!validRow(row) || !validColumn(column)) return;
  std::string* existing = texts_.find(row, column);
  // No pointer means the cell was never written, so writing an empty text to it is no change and
  // allocates nothing.
  if (existing ? *existing == text : text.empty()) return;
  // The old text is journaled before the write; an unwritten cell counts as empty.
  if (journal_) recordCell(row, column, existing ? std::string_view(*existing) : std::string_view());
  // Storing a new column moves no text: text may be another of this list's cells.
  (existing ? *existing : texts_.at(row, column)).assign(text.data(), text.size());
  // Sized lazily. One clock serves both column and row versions, so the two can be compared by
  // max.
  if (column >= static_cast<int32_t>(columnVersions_.size())) columnVersions_.resize(column + 1, 0);
  columnVersions_[column] = ++versionClock_;
  cellTouched(row, column);
}

uint64_t ListBoxData::columnTextVersion(int32_t column) const {
  const uint64_t cells =
      column >= 0 && column < static_cast<int32_t>(columnVersions_.size()) ? columnVersions_[column] : 0;
  // A column never written counts as 0; row changes still raise its version.
  return std::max(cells, rowsVersion_);
}

const std::any& ListBoxData::CellTag(int32_t row, int32_t column) const {
  const CellMark* mark = markAt(row, column);
  return mark ? mark->tag : kEmptyTag;
}

void ListBoxData::setCellTag(int32_t row, int32_t column, std::any tag) {
  if (!validRow(row) || !validColumn(column)) return;
  // An empty tag on a cell without a mark changes nothing, yet cellTouched is still called.
  if (tag.has_value()) {
    rows_[row].marked = true;
    markForWrite(row, column).tag = std::move(tag);
  } else if (markAt(row, column)) {
    markForWrite(row, column).tag.reset();
    dropPlainMark(row, column);
  }
  cellTouched(row, column);
}

bool ListBoxData::CellBold(int32_t row, int32_t column) const {
  const CellMark* mark = markAt(row, column);
  return mark && mark->bold;
}

void ListBoxData::setCellBold(int32_t row, int32_t column, bool on) { setMarkFlag(row, column, &CellMark::bold, on); }

bool ListBoxData::CellItalic(int32_t row, int32_t column) const {
  const CellMark* mark = markAt(row, column);
  return mark && mark->italic;
}

void ListBoxData::setCellItalic(int32_t row, int32_t column, bool on) {
  setMarkFlag(row, column, &CellMark::italic, on);
}

void ListBoxData::setMarkFlag(int32_t row, int32_t column, bool CellMark::*flag, bool on) {
  const CellMark* mark = markAt(row, column);
  // Compared before validating, so clearing a flag on an invalid row returns here, while setting
  // one is stopped at the next line.
  if ((mark && mark->*flag) == on) return;
  if (!validRow(row) || !validColumn(column)) return;
  markForWrite(row, column).*flag = on;
  if (on)
    rows_[row].marked = true;
  else
    dropPlainMark(row, column);
  cellTouched(row, column);
}

const std::any& ListBoxData::RowTag(int32_t row) const {
  return validRow(row) ? rows_[row].tag : kEmptyTag;
}

void ListBoxData::setRowTag(int32_t row, std::any tag) {
  if (!validRow(row)) return;
  if (tag.has_value()) rows_[row].marked = true;
  rows_[row].tag = std::move(tag);
  // Inside a change batch, a row tag is held back as a change to any column of the row.
  if (changeBatchDepth_ > 0)
    holdChangedRows(row, row);
  else
    notify(ListBoxChange::Kind::RowChanged, row);
}

// --- Hierarchy ------------------------------------------------------------------

bool ListBoxData::RowIsFolder(int32_t row) const { return validRow(row) && rows_[row].folder; }

int32_t ListBoxData::RowDepth(int32_t row) const { return validRow(row) ? rows_[row].depth : 0; }

bool ListBoxData::Expanded(int32_t row) const { return validRow(row) && rows_[row].expanded; }

void ListBoxData::setExpanded(int32_t row, bool on) {
  // Only folders expand, and a folder already in the requested state is ignored.
  if (!RowIsFolder(row) || rows_[row].expanded == on) return;
  rows_[row].expanded = on;
  notify(ListBoxChange::Kind::RowChanged, row);
  if (on) {
    if (!expandHandler_) return;
    // Rows added by the handler go directly under the folder, one level deeper. Without a handler,
    // the folder opens empty.
    expandStack_.push_back({row + 1, rows_[row].depth + 1});
    expandHandler_(row);
    expandStack_.pop_back();
  } else {
    // The descendants are removed before the collapse handler runs; the count is 0 when there are
    // none.
    removeRange(row + 1, subtreeEnd(row) - row - 1);
    if (collapseHandler_) collapseHandler_(row);
  }
}

// --- Selection ----------------------------------------------------------------

void ListBoxData::setSelectionType(SelectionType type) {
  if (type == selectionType_) return;
  selectionType_ = type;
  notify(ListBoxChange::Kind::LookChanged);
}

int32_t ListBoxData::ListIndex() const {
  // The cache lives in mutable fields. When nothing is selected, the scan is skipped.
  if (!firstSelectedKnown_) {
    firstSelected_ = -1;
    if (selCount_ > 0) {
      for (int32_t r = 0; r < ListCount(); ++r) {
        if (rows_[r].selected) {
          firstSelected_ = r;
          break;
        }
      }
    }
    firstSelectedKnown_ = true;
  }
  return firstSelected_;
}

void ListBoxData::setListIndex(int32_t row) {
  bool changed = false;
  // Every other row is cleared; changed records whether any flag actually flipped.
  if (selCount_ > 0) {
    for (int32_t r = 0; r < ListCount(); ++r) {
      if (rows_[r].selected && r != row) {
        rows_[r].selected = false;
        changed = true;
      }
    }
  }
  selCount_ = 0;
  if (validRow(row)) {
    if (!rows_[row].selected) changed = true;
    rows_[row].selected = true;
    selCount_ = 1;
    firstSelected_ = row;
  } else {
    firstSelected_ = -1;
  }
  firstSelectedKnown_ = true;
  if (changed) selectionTouched();
  // Asks the view to scroll to the row even when the selection did not change.
  if (validRow(row)) notify(ListBoxChange::Kind::ScrollToRow, row);
}

bool ListBoxData::Selected(int32_t row) const { return validRow(row) && rows_[row].selected; }

void ListBoxData::setSelected(int32_t row, bool on) {
  if (!validRow(row)) return;
  if (on && selectionType_ == SelectionType::Single) {
    // Already the only selected row: nothing to do.
    if (rows_[row].selected && selCount_ == 1) return;
    // The loop stops early once no other row can still be selected.
    for (int32_t r = 0; r < ListCount() && selCount_ > 0; ++r) {
      if (rows_[r].selected && r != row) {
        rows_[r].selected = false;
        --selCount_;
      }
    }
    if (!rows_[row].selected) {
      rows_[row].selected = true;
      ++selCount_;
    }
    firstSelected_ = row;
    firstSelectedKnown_ = true;
    selectionTouched();
    return;
  }
  if (rows_[row].selected == on) return;
  rows_[row].selected = on;
  selCount_ += on ? 1 : -1;
  if (firstSelectedKnown_) {
    // A newly selected row above the cached first one takes its place. Deselecting the first one
    // drops the cache.
    if (on && (firstSelected_ < 0 || row < firstSelected_)) firstSelected_ = row;
    else if (!on && row == firstSelected_) firstSelectedKnown_ = false;
  }
  selectionTouched();
}

void ListBoxData::selectRange(int32_t from, int32_t to, bool keepOthers) {
  if (ListCount() == 0) return;
  // From 5 to 2 becomes 2..5. In single selection only the clamped upper end is selected.
  if (from > to) std::swap(from, to);
  from = std::clamp<int32_t>(from, 0, ListCount() - 1);
  to = std::clamp<int32_t>(to, 0, ListCount() - 1);
  if (selectionType_ == SelectionType::Single) {
    setSelected(to, true);
    return;
  }
  bool changed = false;
  for (int32_t r = 0; r < ListCount(); ++r) {
    const bool inRange = r >= from && r <= to;
    // Without keepOthers, rows outside the range are deselected.
    const bool want = inRange || (keepOthers && rows_[r].selected);
    if (rows_[r].selected != want) {
      rows_[r].selected = want;
      selCount_ += want ? 1 : -1;
      changed = true;
    }
  }
  if (changed) {
    firstSelectedKnown_ = false;
    selectionTouched();
  }
}

void ListBoxData::deselectAll() {
  if (selCount_ == 0) return;
  for (Row& r : rows_) r.selected = false;
  selCount_ = 0;
  firstSelected_ = -1;
  firstSelectedKnown_ = true;
  selectionTouched();
}

ListBoxData::SelectionBatch::SelectionBatch(ListBoxData* data) : data_(data) {
  // Batches nest through a counter; a null list makes the batch do nothing.
  if (data_) ++data_->batchDepth_;
}

ListBoxData::SelectionBatch::~SelectionBatch() {
  if (!data_) return;
  // Only the outermost batch reports, and only once, if something changed.
  if (--data_->batchDepth_ == 0 && data_->batchChanged_) {
    data_->batchChanged_ = false;
    data_->notify(ListBoxChange::Kind::SelectionChanged);
  }
}

void ListBoxData::selectionTouched() {
  // Inside a batch, views repaint now, while SelectionChanged waits for the batch to end.
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    notify(ListBoxChange::Kind::SelectionRepaint);
  } else {
    notify(ListBoxChange::Kind::SelectionChanged);
  }
}

void ListBoxData::ScrollToRow(int32_t row) {
  if (validRow(row)) notify(ListBoxChange::Kind::ScrollToRow, row);
}

// --- Listeners ------------------------------------------------------------------

int ListBoxData::addListener(Listener listener) { return listeners_.add(std::move(listener)); }

void ListBoxData::removeListener(int id) { listeners_.remove(id); }

void ListBoxData::notify(const ListBoxChange& change) {
  using K = ListBoxChange::Kind;
  // Held cell changes are reported before rows shift, so their row numbers still match the rows.
  if (changedFirst_ >= 0 && (change.kind == K::RowsAboutToBeInserted || change.kind == K::RowsAboutToBeRemoved ||
                                change.kind == K::RowAboutToBeMoved || change.kind == K::AboutToReset))
    flushChangedRows();
  listeners_.notify(change);
}

void ListBoxData::notify(ListBoxChange::Kind kind, int32_t row, int32_t count, int32_t column,
                         int32_t destination) {
  notify(ListBoxChange{kind, row, count, column, destination});
}

// --- Tags -----------------------------------------------------------------------

std::string tagText(const std::any& tag) {
  // Checked in order: text, C string (a null one reads as ""), whole numbers, then Boolean. Any
  // other type reads as "".
  if (!tag.has_value()) return {};
  if (const auto* s = std::any_cast<std::string>(&tag)) return *s;
  if (const auto* c = std::any_cast<const char*>(&tag)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(&tag)) return std::to_string(*i);
  if (const auto* l = std::any_cast<long>(&tag)) return std::to_string(*l);
  if (const auto* ll = std::any_cast<long long>(&tag)) return std::to_string(*ll);
  if (const auto* u = std::any_cast<unsigned>(&tag)) return std::to_string(*u);
  if (const auto* b = std::any_cast<bool>(&tag)) return *b ? "True" : "False";
  return {};
}

int64_t tagInt(const std::any& tag) {
  if (!tag.has_value()) return 0;
  // Whole-number types are returned as they are; unsigned values fit int64_t without wrapping.
  if (const auto* i = std::any_cast<int>(&tag)) return *i;
  if (const auto* l = std::any_cast<long>(&tag)) return *l;
  if (const auto* ll = std::any_cast<long long>(&tag)) return *ll;
  if (const auto* u = std::any_cast<unsigned>(&tag)) return *u;
  if (const auto* b = std::any_cast<bool>(&tag)) return *b ? 1 : 0;
  // Text tags are parsed by textToInt32. Other types go through tagText, which gives "".
  return textToInt32(tagText(tag));
}

bool tagBool(const std::any& tag) {
  // A Boolean tag holding true is the only true; the int 1 and the text "True" both give false.
  const auto* b = std::any_cast<bool>(&tag);
  return b && *b;
}

}  // namespace torvek
