// The list box's mouse, keys, wheel and context menus, turned into calls on
// its list data and the windows' callbacks.

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ListBox.h"
#include "platform/Window.h"

namespace torvek {
namespace {

constexpr int kWheelNotch = 120;  // Qt's angle units per wheel step

// One runner is shared by every list box in the process; while it is empty, contextMenuEvent falls
// back to QMenu::exec.
ListBox::MenuRunner& menuRunner() {
  static ListBox::MenuRunner runner;
  return runner;
}

}  // namespace

void ListBox::setMenuRunner(MenuRunner runner) { menuRunner() = std::move(runner); }

// Any press first stops a delayed edit armed by an earlier click. Buttons other than the left one
// only take focus. A MouseDown callback that returns true takes the press before selection or
// editing are considered.
void ListBox::mousePressEvent(QMouseEvent* event) {
  pendingEdit_.stop();
  const QPoint pos = event->position().toPoint();
  if (event->button() != Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  // MouseDown gets list-widget coordinates, which differ from the viewport's by the header above
  // it; everything after this line uses viewport coordinates.
  const QPoint listPos = viewport()->mapTo(this, pos);
  if (MouseDown && MouseDown(listPos.x(), listPos.y())) {
    event->accept();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // Cleared before any early return, so a move after a press below the rows or on a disclosure
  // starts no drag.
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
  // The disclosure returns before the selection code, so opening or closing a folder leaves the
  // selection as it was.
  if (inDisclosure(row, column, pos)) {
    data_->setExpanded(row, !data_->Expanded(row));
    return;
  }
  // CellClick gets the offset inside the cell: a press at x 130 in a cell starting at x 100 passes
  // 30. True means it used the click, and nothing is selected.
  if (CellClick && column >= 0) {
    const QRect cell = cellRect(row, column);
    if (CellClick(row, column, pos.x() - cell.left(), pos.y() - cell.top())) return;
  }
  // Read before the selection changes: an editor is armed only when the clicked row was already
  // the one selected row, so a first click selects and a later click edits.
  const bool wasSoleSelection = data_->Selected(row) && data_->SelCount() == 1;
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool multiple = data_->selectionType() == ListBoxData::SelectionType::Multiple;
  // Shift extends from the anchor without moving it, so several Shift-clicks all measure from the
  // same row; Ctrl toggles one row and moves the anchor there; a plain click makes the row current
  // and the anchor.
  if (multiple && (mods & Qt::ShiftModifier) && anchorRow_ >= 0) {
    data_->selectRange(anchorRow_, row, (mods & Qt::ControlModifier) != 0);
  } else if (multiple && (mods & Qt::ControlModifier)) {
    data_->setSelected(row, !data_->Selected(row));
    anchorRow_ = row;
  } else {
    data_->setListIndex(row);
    anchorRow_ = row;
  }
  // mouseMoveEvent measures the drag threshold from pressPos_, and mouseReleaseEvent moves
  // pressRow_.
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

// Other timers belong to the tree view. When the pending edit fires, every condition is checked
// again, since the rows, the selection or the column may have changed during the wait.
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

// Returns a gap from 0 to the row count, gap k lying before row k. Rows with 20-pixel cells give
// row 3 the range 60 to 79: a y of 65 gives gap 3, and a y of 75 gives gap 4. With no row at the
// clamped point, a y above the list gives max(0, ScrollPosition()), and any other y gives the
// count.
int32_t ListBox::dropGapAt(int y) const {
  const int32_t count = data_->ListCount();
  if (count == 0) return 0;
  const int32_t row = rowAtPoint(QPoint(1, std::clamp(y, 0, viewport()->height() - 1)));
  if (row < 0) return y < 0 ? std::max(0, ScrollPosition()) : count;
  const QRect cell = cellRect(row, 0);
  return y < cell.center().y() ? row : row + 1;
}

// Ignored unless a row was pressed with the left button, reordering is on and the list is flat.
// Once dragging_ is set, the start distance is no longer checked.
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

// A gap after the dragged row counts that row, so it is reduced by one: dragging row 2 to gap 5
// gives row 4, and gap 2 or 3 gives row 2, where no move happens.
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

// The first half of the double-click armed a delayed edit, which is stopped here. DoubleClick runs
// before the editor opens and may change the selection, so the conditions are read after it
// returns.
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

// The target is clamped: with 10 rows, current row 8 and a page of 5, PageDown asks for 13 and
// reaches 9. An extending move keeps the anchor and scrolls to the target.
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
  // A page is the visible rows minus one, so one row stays in view across the step: a 200-pixel
  // viewport with 20-pixel rows gives 9. The max calls keep it at least 1 and keep a zero row
  // height from dividing.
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
    // Ignored outside a folder, so a parent widget gets the key; neither case reaches the accept
    // below.
    case Qt::Key_Right:
    case Qt::Key_Left:
      if (data_->Hierarchical() && data_->RowIsFolder(current))
        data_->setExpanded(current, event->key() == Qt::Key_Right);
      else
        event->ignore();
      return;
    // Opens the first editable column whose header section is not hidden, and only when exactly
    // one row is selected.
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

// Deltas add up across events, so a device that sends small steps still scrolls: three events of
// 40 make one notch. Integer division truncates toward zero, which treats both directions alike,
// and the remainder carries over to the next event.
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

// A false result from ConstructContextualMenu, or a menu with no actions, shows nothing and still
// accepts the event.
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

// A mouse-triggered menu in the editor first writes the typed text and closes the editor, so the
// list's menu commands see the edited cell. When the window is not ready for a command, the event
// is swallowed and the editor stays open. Returning true keeps the line edit's own menu from
// showing.
bool ListBox::editorContextMenu(QWidget* editor, QContextMenuEvent* event) {
  // From the keyboard the menu key stays the text field's.
  if (event->reason() != QContextMenuEvent::Mouse) return false;
  if (auto* owner = dynamic_cast<platform::Window*>(window()); owner && !owner->readyForCommand()) return true;
  if (isEditing()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  QContextMenuEvent own(QContextMenuEvent::Mouse, viewport()->mapFromGlobal(event->globalPos()),
                        event->globalPos(), event->modifiers());
  contextMenuEvent(&own);
  return true;
}

}  // namespace torvek
