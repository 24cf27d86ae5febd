#include "platform/ListBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/ListBoxColumnWidths.h"
#include "platform/Fonts.h"
#include "platform/ListBoxDelegate.h"
#include "platform/ListBoxItemModel.h"
#include "platform/ListBoxMetrics.h"

namespace torvek {

using namespace listbox;

ListBox::ListBox(const QString& name, int32_t columnCount, QWidget* parent)
    : QTreeView(parent),
      data_(std::make_shared<ListBoxData>(columnCount)),
      model_(new ListBoxItemModel(this)),
      delegate_(new ListBoxDelegate(this)) {
  setObjectName(name);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setMouseTracking(false);
  setItemDelegate(delegate_);
  setModel(model_);
  header()->setStretchLastSection(false);
  header()->setMinimumSectionSize(1);
  header()->setSectionsMovable(false);
  header()->viewport()->installEventFilter(this);
  connect(header(), &QHeaderView::sectionResized, this, &ListBox::onSectionResized);
  connect(header(), &QHeaderView::sectionClicked, this, &ListBox::onHeaderClicked);
  connect(delegate_, &ListBoxDelegate::cellCommitted, this,
          [this](int row, int column) {
            if (CellAction) CellAction(row, column);
          },
          Qt::QueuedConnection);
  connect(qApp, &QApplication::focusChanged, this, &ListBox::onFocusChanged);
  attach();
}

ListBox::~ListBox() {
  // ~QWidget moves the focus away from a focused list and so emits
  // focusChanged once more, when this object is no longer a ListBox.
  if (qApp) disconnect(qApp, &QApplication::focusChanged, this, &ListBox::onFocusChanged);
  if (data_ && listenerId_) data_->removeListener(listenerId_);
}

void ListBox::setSharedData(std::shared_ptr<ListBoxData> data) {
  if (!data || data == data_) return;
  if (listenerId_) data_->removeListener(listenerId_);
  listenerId_ = 0;
  data_ = std::move(data);
  attach();
}

// The model listens first, so Qt's rows are in step before the view reacts.
void ListBox::attach() {
  model_->setSource(data_);
  listenerId_ = data_->addListener([this](const ListBoxChange& c) { follow(c); });
  applyLook();
  applyHeadings();
  applyColumnWidths();
}

void ListBox::follow(const ListBoxChange& c) {
  using K = ListBoxChange::Kind;
  switch (c.kind) {
    case K::SelectionRepaint:
      viewport()->update();
      break;
    case K::SelectionChanged:
      viewport()->update();
      if (Change) Change();
      break;
    case K::ScrollToRow:
      scrollTo(model_->index(c.row, 0));
      break;
    case K::HeadingsChanged:
      applyHeadings();
      applyColumnWidths();  // the headings set the columns' least widths
      break;
    case K::ColumnWidthsChanged:
      if (!userResizing_) applyColumnWidths();
      break;
    case K::LookChanged:
      applyLook();
      break;
    case K::Reset:
      applyHeadings();
      applyColumnWidths();
      dropGap_ = -1;
      dragging_ = false;
      pressRow_ = -1;
      break;
    case K::RowsRemoved:
    case K::RowMoved:
      pressRow_ = -1;
      dragging_ = false;
      viewport()->update();
      break;
    default:
      break;
  }
}

// In the size unit of every other control, so a size-12 list line is as
// tall as a size-12 label.
QFont ListBox::listFont() const { return platform::fontFor(data_->TextFont(), data_->TextSize()); }

void ListBox::applyLook() {
  const QFont f = listFont();
  if (f != font()) {
    setFont(f);
    doItemsLayout();
    applyColumnWidths();  // the headings' widths follow the font
  }
  header()->setSectionResizeMode(data_->ColumnsResizable() ? QHeaderView::Interactive
                                                           : QHeaderView::Fixed);
  header()->setSectionsClickable(true);
  viewport()->update();
}

void ListBox::applyHeadings() {
  header()->setVisible(data_->HasHeading());
  header()->viewport()->update();
}

void ListBox::applyColumnWidths() {
  const int32_t columns = data_->ColumnCount();
  // A column that follows the list's width keeps its heading readable; a
  // narrower list scrolls sideways instead.
  std::vector<int32_t> least;
  if (data_->HasHeading()) {
    // Measured again only when a heading or the font changed: a sort resets
    // the header, and every reset comes here.
    std::vector<std::string> headings;
    headings.reserve(static_cast<size_t>(columns));
    for (int32_t c = 0; c < columns; ++c) headings.push_back(data_->Heading(c));
    if (headings != measuredHeadings_ || header()->font() != measuredFont_) {
      const QFontMetrics metrics(header()->font());
      const int32_t margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
      headingWidths_.clear();
      for (const std::string& h : headings) headingWidths_.push_back(metrics.horizontalAdvance(QString::fromStdString(h)) + margins);
      measuredHeadings_ = std::move(headings);
      measuredFont_ = header()->font();
    }
    least = headingWidths_;
  }
  const std::vector<int32_t> widths =
      computeColumnWidths(data_->ColumnWidths(), columns, viewport()->width(), least);
  applyingWidths_ = true;
  for (int32_t c = 0; c < columns && c < header()->count(); ++c) {
    if (widths[c] <= 0) {
      header()->setSectionHidden(c, true);
    } else {
      header()->setSectionHidden(c, false);
      if (header()->sectionSize(c) != widths[c]) header()->resizeSection(c, widths[c]);
    }
  }
  applyingWidths_ = false;
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->parentWidget() == viewport() && isEditing())
    return editorContextMenu(static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event));
  if (watched == header()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      headerPressed_ = true;
    else if (event->type() == QEvent::MouseButtonRelease)
      headerPressed_ = false;
  }
  return QTreeView::eventFilter(watched, event);
}

// Only a drag on the heading row is the user's: Qt may resize sections on its
// own (resets, sections shown again), and those sizes must not land in the text.
void ListBox::onSectionResized(int logical, int, int newSize) {
  if (applyingWidths_ || !headerPressed_ || newSize <= 0) return;
  userResizing_ = true;
  data_->setColumnWidthEntry(logical, newSize);
  userResizing_ = false;
}

void ListBox::onHeaderClicked(int logical) {
  if (HeaderPressed && HeaderPressed(logical)) return;
  if (!data_->HeadingClickSorts()) return;
  const int32_t direction =
      data_->SortedColumn() == logical ? -data_->ColumnSortDirection() : 1;
  data_->SortByColumn(logical, direction);
  header()->setSortIndicatorShown(true);
  header()->setSortIndicator(logical, direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ListBox::onFocusChanged(QWidget* old, QWidget* now) {
  auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
  const bool was = inside(old), is = inside(now);
  if (!was && is && !focusInside_) {
    focusInside_ = true;
    if (GotFocus) GotFocus();
  } else if (was && !is && focusInside_) {
    focusInside_ = false;
    if (LostFocus) LostFocus();
  }
}

void ListBox::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  viewport()->update();
}

// --- Geometry ------------------------------------------------------------------

int32_t ListBox::rowHeight() const {
  const QFontMetrics fm(listFont());
  return std::max(fm.height() + 4, 12);
}

// Qt measures every row of a changed range to find the area to repaint, so a
// command that changed thousands of rows would cost a visit to each. Only the
// rows on screen can need repainting (a change of rows Qt still has to lay out
// repaints everything anyway), and an open editor needs its new text wherever
// it is.
void ListBox::dataChanged(const QModelIndex& changedTopLeft, const QModelIndex& changedBottomRight,
                          const QList<int>& roles) {
  if (!changedTopLeft.isValid() || !changedBottomRight.isValid()) {
    QTreeView::dataChanged(changedTopLeft, changedBottomRight, roles);
    return;
  }
  // Cells of hidden columns show nothing (and hold no editor): only the
  // shown columns of the span are repainted, none when all are hidden.
  int left = changedTopLeft.column(), right = changedBottomRight.column();
  while (left <= right && header()->isSectionHidden(left)) ++left;
  while (right >= left && header()->isSectionHidden(right)) --right;
  if (left > right) return;
  const QModelIndex topLeft = model_->index(changedTopLeft.row(), left);
  const QModelIndex bottomRight = model_->index(changedBottomRight.row(), right);
  // Rows are flat in the model and scrolled by whole rows: the scroll bar's
  // value is the top row. At least 2 rows count as shown, so a span of a
  // few rows, as a command tells many of, goes on as it is without the row
  // height, which costs a font lookup.
  constexpr int kFewestShown = 2;
  if (bottomRight.row() - topLeft.row() < 2 * kFewestShown) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  const int top = verticalScrollBar()->value();
  const int shown = viewport()->height() / std::max(1, rowHeight()) + kFewestShown;
  if (bottomRight.row() - topLeft.row() < 2 * shown) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  const int first = std::max(topLeft.row(), top);
  const int last = std::min(bottomRight.row(), top + shown);
  if (first <= last)
    QTreeView::dataChanged(model_->index(first, topLeft.column()), model_->index(last, bottomRight.column()), roles);
  const QModelIndex editing = currentIndex();
  if (isEditing() && editing.isValid() && (editing.row() < first || editing.row() > last) &&
      editing.row() >= topLeft.row() && editing.row() <= bottomRight.row() &&
      editing.column() >= topLeft.column() && editing.column() <= bottomRight.column())
    QTreeView::dataChanged(editing, editing, roles);
}

int32_t ListBox::rowAtPoint(const QPoint& pos) const {
  const QModelIndex i = indexAt(pos);
  return i.isValid() ? i.row() : -1;
}

int32_t ListBox::columnAtPoint(const QPoint& pos) const {
  const int logical = header()->logicalIndexAt(pos.x());
  return logical >= 0 && logical < data_->ColumnCount() ? logical : -1;
}

QRect ListBox::cellRect(int32_t row, int32_t column) const {
  return visualRect(model_->index(row, column));
}

int32_t ListBox::columnWidthActual(int32_t column) const {
  if (column < 0 || column >= header()->count() || header()->isSectionHidden(column)) return 0;
  return header()->sectionSize(column);
}

int32_t ListBox::ScrollPosition() const {
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void ListBox::setScrollPosition(int32_t row) {
  const QModelIndex i = model_->index(std::clamp<int32_t>(row, 0, std::max(0, data_->ListCount() - 1)), 0);
  if (i.isValid()) scrollTo(i, QAbstractItemView::PositionAtTop);
}

int32_t ListBox::textLeft(int32_t row, int32_t column) const {
  if (column == 0 && data_->Hierarchical())
    return data_->RowDepth(row) * kIndent + kDisclosureWidth + kTextPadding;
  return kTextPadding;
}

int32_t ListBox::columnWidthForText(const QString& text, int32_t depth) const {
  const int32_t left = data_->Hierarchical() ? depth * kIndent + kDisclosureWidth + kTextPadding : kTextPadding;
  // Whole pixels above the text's exact width: a list cuts a text that is
  // wider than its room by any fraction.
  const auto textWidth = static_cast<int32_t>(std::ceil(QFontMetricsF(listFont()).horizontalAdvance(text)));
  return left + textWidth + kTextEndMargin;
}

bool ListBox::inDisclosure(int32_t row, int32_t column, const QPoint& pos) const {
  if (column != 0 || !data_->Hierarchical() || !data_->RowIsFolder(row)) return false;
  const QRect cell = cellRect(row, 0);
  const int left = cell.left() + data_->RowDepth(row) * kIndent;
  return pos.x() >= left && pos.x() < left + kDisclosureWidth;
}

bool ListBox::cellEditable(int32_t column) const {
  return data_->ColumnEditable(column) && !data_->EnableDragReorder();
}

}  // namespace torvek
