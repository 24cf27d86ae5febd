#include "platform/ListBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/ListBoxColumnWidths.h"
#include "platform/Fonts.h"
#include "platform/ListBoxDelegate.h"
#include "platform/ListBoxItemModel.h"

namespace torvek {
namespace {

constexpr int kIndent = 16;          // per level of a hierarchical list
constexpr int kDisclosureWidth = 16; // room for the folder triangle in column 0
constexpr int kTextPadding = 3;
constexpr int kTextEndMargin = 2;    // kept free after a cell's text
constexpr int kWheelNotch = 120;     // Qt's angle units per wheel step

ListBox::MenuRunner& menuRunner() {
  static ListBox::MenuRunner runner;
  return runner;
}

QString utf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

void ListBox::setMenuRunner(MenuRunner runner) { menuRunner() = std::move(runner); }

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
      for (const std::string& h : headings) headingWidths_.push_back(metrics.horizontalAdvance(utf8(h)) + margins);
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
  // value is the top row.
  const int top = verticalScrollBar()->value();
  const int shown = viewport()->height() / std::max(1, rowHeight()) + 2;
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

// --- Painting ------------------------------------------------------------------

void ListBox::paintCell(QPainter& p, const QRect& rect, int32_t row, int32_t column) {
  const bool selected = data_->Selected(row);
  const bool active = hasFocus() || (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()));
  const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
  QFont font = listFont();
  font.setBold(data_->CellBold(row, column));
  font.setItalic(data_->CellItalic(row, column));

  // Background: the callback draws into a clear layer first, so the list's
  // own background can still go underneath when the callback declines.
  bool handled = false;
  QImage* layerUsed = nullptr;
  int32_t reservedRight = 0;  // a mark at the right edge that text leaves free
  if (CellBackgroundPaint && rect.width() > 0 && rect.height() > 0) {
    if (layer_.width() < rect.width() || layer_.height() < rect.height())
      layer_ = QImage(std::max(rect.width(), layer_.width()), std::max(rect.height(), layer_.height()),
                      QImage::Format_ARGB32_Premultiplied);
    layer_.fill(Qt::transparent);
    QPainter lp(&layer_);
    lp.setClipRect(0, 0, rect.width(), rect.height());
    QtCellSurface g(&lp, rect.width(), rect.height(), listFont());
    handled = CellBackgroundPaint(g, row, column);
    reservedRight = g.reservedRight();
    lp.end();
    layerUsed = &layer_;
  }
  if (!handled && selected) p.fillRect(rect, palette().brush(group, QPalette::Highlight));
  if (layerUsed) p.drawImage(rect.topLeft(), *layerUsed, QRect(0, 0, rect.width(), rect.height()));

  p.save();
  p.setClipRect(rect);
  p.translate(rect.topLeft());

  // Folder triangle.
  if (column == 0 && data_->Hierarchical() && data_->RowIsFolder(row)) {
    const int x = data_->RowDepth(row) * kIndent + 4;
    const int cy = rect.height() / 2;
    QPainterPath tri;
    if (data_->Expanded(row)) {
      tri.moveTo(x, cy - 3);
      tri.lineTo(x + 8, cy - 3);
      tri.lineTo(x + 4, cy + 3);
    } else {
      tri.moveTo(x + 1, cy - 4);
      tri.lineTo(x + 7, cy);
      tri.lineTo(x + 1, cy + 4);
    }
    tri.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(tri, selected ? palette().color(group, QPalette::HighlightedText)
                             : palette().color(group, QPalette::Text).lighter(150));
    p.setRenderHint(QPainter::Antialiasing, false);
  }

  const QFontMetrics fm(font);
  const int left = textLeft(row, column);
  const int baseline = (rect.height() - fm.height()) / 2 + fm.ascent();
  bool textDone = false;
  const int textWidth = rect.width() - reservedRight;
  if (CellTextPaint) {
    p.save();
    p.setClipRect(0, 0, textWidth, rect.height(), Qt::IntersectClip);
    QtCellSurface g(&p, textWidth, rect.height(), listFont());
    textDone = CellTextPaint(g, row, column, left, baseline);
    p.restore();
  }
  if (!textDone) {
    const QString text = utf8(data_->CellRef(row, column));
    if (!text.isEmpty()) {
      p.setFont(font);
      p.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(textWidth - left - kTextEndMargin, 0));
      p.drawText(QPoint(left, baseline), shown);
    }
  }
  p.restore();
}

void ListBox::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  QPainter p(viewport());
  paintBelowLastRow(p);
  paintGridLines(p);
  if (dragging_ && dropGap_ >= 0) {
    int y;
    if (dropGap_ < data_->ListCount()) y = cellRect(dropGap_, 0).top();
    else y = data_->ListCount() > 0 ? cellRect(data_->ListCount() - 1, 0).bottom() + 1 : 0;
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawLine(0, y, viewport()->width(), y);
  }
}

// The empty row positions under the last row get the background callback too,
// as the windows paint them in their list colour.
void ListBox::paintBelowLastRow(QPainter& p) {
  if (!CellBackgroundPaint) return;
  const int32_t count = data_->ListCount();
  int y = 0;
  if (count > 0) {
    const QRect last = cellRect(count - 1, 0);
    if (!last.isValid()) return;
    y = last.bottom() + 1;
  }
  const int h = rowHeight();
  const int bottom = viewport()->height();
  for (int32_t row = count; y < bottom; ++row, y += h) {
    for (int c = 0; c < data_->ColumnCount() && c < header()->count(); ++c) {
      if (header()->isSectionHidden(c)) continue;
      const int x = header()->sectionViewportPosition(c);
      const int w = header()->sectionSize(c);
      if (w <= 0 || x >= viewport()->width() || x + w <= 0) continue;
      p.save();
      p.setClipRect(QRect(x, y, w, h));
      p.translate(x, y);
      QtCellSurface g(&p, w, h, listFont());
      CellBackgroundPaint(g, row, c);
      p.restore();
    }
  }
}

QColor ListBox::gridColor() const { return QColor(0xB4, 0xB4, 0xB4); }

void ListBox::paintGridLines(QPainter& p) {
  auto penFor = [this](int32_t style) {
    QPen pen(gridColor(), style == ListBoxData::GridThickSolid ? 2 : 1);
    if (style == ListBoxData::GridThinDotted) pen.setStyle(Qt::DotLine);
    return pen;
  };
  const int32_t vertical = data_->GridLinesVertical();
  if (vertical >= ListBoxData::GridThinDotted && vertical <= ListBoxData::GridDoubleThinSolid) {
    p.setPen(penFor(vertical));
    const int bottom = viewport()->height();
    for (int c = 0; c < data_->ColumnCount() && c < header()->count(); ++c) {
      if (header()->isSectionHidden(c)) continue;
      const int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 1;
      if (x < 0 || x > viewport()->width()) continue;
      p.drawLine(x, 0, x, bottom);
      if (vertical == ListBoxData::GridDoubleThinSolid) p.drawLine(x - 2, 0, x - 2, bottom);
    }
  }
  const int32_t horizontal = data_->GridLinesHorizontal();
  if (horizontal >= ListBoxData::GridThinDotted && horizontal <= ListBoxData::GridDoubleThinSolid &&
      data_->ListCount() > 0) {
    p.setPen(penFor(horizontal));
    const int right = viewport()->width();
    const int32_t first = std::max(0, rowAtPoint(QPoint(1, 1)));
    for (int32_t r = first; r < data_->ListCount(); ++r) {
      const QRect cell = cellRect(r, 0);
      if (!cell.isValid() || cell.top() > viewport()->height()) break;
      const int y = cell.bottom();
      p.drawLine(0, y, right, y);
      if (horizontal == ListBoxData::GridDoubleThinSolid) p.drawLine(0, y - 2, right, y - 2);
    }
  }
}

bool ListBox::viewportEvent(QEvent* event) {
  const bool result = QTreeView::viewportEvent(event);
  if (event->type() == QEvent::Resize) applyColumnWidths();
  return result;
}

// --- Mouse and keys ------------------------------------------------------------

void ListBox::mousePressEvent(QMouseEvent* event) {
  pendingEdit_.stop();
  const QPoint pos = event->position().toPoint();
  if (event->button() != Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  const QPoint listPos = viewport()->mapTo(this, pos);
  if (MouseDown && MouseDown(listPos.x(), listPos.y())) {
    event->accept();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  pressRow_ = -1;
  dragging_ = false;
  const int32_t row = rowAtPoint(pos);
  const int32_t column = columnAtPoint(pos);
  if (row < 0) {
    // A click under the last row leaves the list without a current row.
    data_->deselectAll();
    anchorRow_ = -1;
    return;
  }
  if (inDisclosure(row, column, pos)) {
    data_->setExpanded(row, !data_->Expanded(row));
    return;
  }
  if (CellClick && column >= 0) {
    const QRect cell = cellRect(row, column);
    if (CellClick(row, column, pos.x() - cell.left(), pos.y() - cell.top())) return;
  }
  const bool wasSoleSelection = data_->Selected(row) && data_->SelCount() == 1;
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool multiple = data_->selectionType() == ListBoxData::SelectionType::Multiple;
  if (multiple && (mods & Qt::ShiftModifier) && anchorRow_ >= 0) {
    data_->selectRange(anchorRow_, row, (mods & Qt::ControlModifier) != 0);
  } else if (multiple && (mods & Qt::ControlModifier)) {
    data_->setSelected(row, !data_->Selected(row));
    anchorRow_ = row;
  } else {
    data_->setListIndex(row);
    anchorRow_ = row;
  }
  pressRow_ = row;
  pressPos_ = pos;
  // As in the desktop's own lists, the editor waits until the click cannot
  // be the first half of a double-click, which has its own meaning.
  if (wasSoleSelection && mods == Qt::NoModifier && column >= 0 && cellEditable(column)) {
    pendingEditRow_ = row;
    pendingEditColumn_ = column;
    pendingEdit_.start(QApplication::doubleClickInterval(), this);
  }
}

void ListBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() != pendingEdit_.timerId()) {
    QTreeView::timerEvent(event);
    return;
  }
  pendingEdit_.stop();
  const int32_t row = pendingEditRow_;
  // Only when the row is still the one selected and nothing else began.
  if (row >= 0 && row < data_->ListCount() && data_->Selected(row) && data_->SelCount() == 1 && !dragging_ &&
      !isEditing() && cellEditable(pendingEditColumn_))
    editCell(row, pendingEditColumn_);
}

int32_t ListBox::dropGapAt(int y) const {
  const int32_t count = data_->ListCount();
  if (count == 0) return 0;
  const int32_t row = rowAtPoint(QPoint(1, std::clamp(y, 0, viewport()->height() - 1)));
  if (row < 0) return y < 0 ? std::max(0, ScrollPosition()) : count;
  const QRect cell = cellRect(row, 0);
  return y < cell.center().y() ? row : row + 1;
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || pressRow_ < 0 || !data_->EnableDragReorder() ||
      data_->Hierarchical()) {
    event->ignore();
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (!dragging_ && (pos - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
  dragging_ = true;
  // Scroll a step when the pointer leaves the list at the top or bottom.
  if (pos.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  else if (pos.y() >= viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  dropGap_ = dropGapAt(pos.y());
  viewport()->update();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && pressRow_ >= 0 && dropGap_ >= 0) {
    const int32_t from = pressRow_;
    const int32_t to = dropGap_ > from ? dropGap_ - 1 : dropGap_;
    dragging_ = false;
    dropGap_ = -1;
    pressRow_ = -1;
    if (to != from) data_->MoveRow(from, to);
    anchorRow_ = to;
    viewport()->update();
    return;
  }
  dragging_ = false;
  dropGap_ = -1;
  pressRow_ = -1;
  event->accept();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  pendingEdit_.stop();
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  const int32_t row = rowAtPoint(pos);
  const int32_t column = columnAtPoint(pos);
  if (row >= 0 && inDisclosure(row, column, pos)) {
    data_->setExpanded(row, !data_->Expanded(row));
    return;
  }
  if (DoubleClick) DoubleClick();
  if (row >= 0 && column >= 0 && cellEditable(column) && data_->Selected(row) &&
      data_->SelCount() == 1 && state() != QAbstractItemView::EditingState)
    editCell(row, column);
}

void ListBox::moveCurrent(int32_t to, bool extend) {
  const int32_t count = data_->ListCount();
  if (count == 0) return;
  to = std::clamp<int32_t>(to, 0, count - 1);
  if (extend && data_->selectionType() == ListBoxData::SelectionType::Multiple && anchorRow_ >= 0) {
    data_->selectRange(anchorRow_, to, false);
    data_->ScrollToRow(to);
  } else {
    data_->setListIndex(to);
    anchorRow_ = to;
  }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  // A key the open editor let pass (the Return that ends the edit, Up or
  // Down) is no list command: it would open another editor or move the row.
  if (state() == QAbstractItemView::EditingState) {
    event->ignore();
    return;
  }
  if (KeyDown && KeyDown(*event)) {
    event->accept();
    return;
  }
  const int32_t count = data_->ListCount();
  const int32_t current = data_->ListIndex();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const int32_t page = std::max(1, viewport()->height() / std::max(1, rowHeight()) - 1);
  switch (event->key()) {
    case Qt::Key_Down:
      moveCurrent(current < 0 ? 0 : current + 1, shift);
      break;
    case Qt::Key_Up:
      moveCurrent(current < 0 ? count - 1 : current - 1, shift);
      break;
    case Qt::Key_PageDown:
      moveCurrent(current < 0 ? 0 : current + page, shift);
      break;
    case Qt::Key_PageUp:
      moveCurrent(current < 0 ? 0 : current - page, shift);
      break;
    case Qt::Key_Home:
      moveCurrent(0, shift);
      break;
    case Qt::Key_End:
      moveCurrent(count - 1, shift);
      break;
    case Qt::Key_Right:
    case Qt::Key_Left:
      if (data_->Hierarchical() && data_->RowIsFolder(current))
        data_->setExpanded(current, event->key() == Qt::Key_Right);
      else
        event->ignore();
      return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (current >= 0 && data_->SelCount() == 1) {
        for (int32_t c = 0; c < data_->ColumnCount(); ++c) {
          if (cellEditable(c) && !header()->isSectionHidden(c)) {
            editCell(current, c);
            break;
          }
        }
      }
      break;
    default:
      event->ignore();
      return;
  }
  event->accept();
}

void ListBox::wheelEvent(QWheelEvent* event) {
  if (!MouseWheel) {
    QTreeView::wheelEvent(event);
    return;
  }
  wheelAccumX_ += event->angleDelta().x();
  wheelAccumY_ += event->angleDelta().y();
  const int stepsY = wheelAccumY_ / kWheelNotch;
  const int stepsX = wheelAccumX_ / kWheelNotch;
  if (stepsX == 0 && stepsY == 0) {
    event->accept();
    return;
  }
  wheelAccumY_ -= stepsY * kWheelNotch;
  wheelAccumX_ -= stepsX * kWheelNotch;
  const QPoint pos = mapFromGlobal(event->globalPosition().toPoint());
  // Qt counts rolling away from the user as positive; the list's callers
  // count scrolling down as positive.
  if (MouseWheel(pos.x(), pos.y(), -stepsX, -stepsY)) {
    event->accept();
    return;
  }
  QTreeView::wheelEvent(event);
}

void ListBox::contextMenuEvent(QContextMenuEvent* event) {
  if (!ConstructContextualMenu) {
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint listPos = mapFromGlobal(event->globalPos());
  QMenu base(this);
  if (!ConstructContextualMenu(base, listPos.x(), listPos.y()) || base.actions().isEmpty()) {
    event->accept();
    return;
  }
  // A separator is a plain line: styles draw a separator's text as a label.
  for (QAction* action : base.actions())
    if (action->text() == QStringLiteral("-")) {
      action->setSeparator(true);
      action->setText(QString());
    }
  QAction* hit = menuRunner() ? menuRunner()(base, event->globalPos()) : base.exec(event->globalPos());
  if (hit && ContextualMenuAction) ContextualMenuAction(hit);
  event->accept();
}

bool ListBox::editorContextMenu(QWidget* editor, QContextMenuEvent* event) {
  // From the keyboard the menu key stays the text field's.
  if (event->reason() != QContextMenuEvent::Mouse) return false;
  if (EndEditForCommand) {
    if (!EndEditForCommand()) return true;
  } else {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  QContextMenuEvent own(QContextMenuEvent::Mouse, viewport()->mapFromGlobal(event->globalPos()),
                        event->globalPos(), event->modifiers());
  contextMenuEvent(&own);
  return true;
}

// Tab and Shift+Tab in an editor go to the next editable, visible cell of
// the row, then on to the next row, rather than Qt's next row.
void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
    QTreeView::closeEditor(editor, hint);
    return;
  }
  const QModelIndex from = currentIndex();
  QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (!from.isValid()) return;
  const int32_t step = hint == QAbstractItemDelegate::EditNextItem ? 1 : -1;
  const int32_t columns = data_->ColumnCount();
  int32_t row = from.row(), column = from.column();
  for (int64_t tries = int64_t(columns) * 2; tries > 0; --tries) {
    column += step;
    if (column >= columns) {
      column = 0;
      ++row;
    } else if (column < 0) {
      column = columns - 1;
      --row;
    }
    if (row < 0 || row >= data_->ListCount()) return;
    if (cellEditable(column) && columnWidthActual(column) > 0) {
      if (row != from.row()) data_->setListIndex(row);
      editCell(row, column);
      return;
    }
  }
}

void ListBox::editCell(int32_t row, int32_t column) {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid() || !data_->ColumnEditable(column)) return;
  setCurrentIndex(index);
  scrollTo(index);
  QAbstractItemView::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void ListBox::editCell(int32_t row, int32_t column, const std::string& text) {
  editCell(row, column);
  if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(model_->index(row, column))))
    editor->setText(utf8(text));
}

std::optional<ListBox::OpenEdit> ListBox::openEdit() const {
  if (!isEditing()) return std::nullopt;
  const QModelIndex index = currentIndex();
  const auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
  if (!editor) return std::nullopt;
  return OpenEdit{index.row(), index.column(), cellTextFromEditor(editor->text())};
}

void ListBox::cancelEdit() {
  if (!isEditing()) return;
  if (QWidget* editor = indexWidget(currentIndex()))
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace torvek
