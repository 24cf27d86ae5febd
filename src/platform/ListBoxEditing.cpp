// The list box's cell editor: opening it, Tab to the next editable cell
// and Return out of it once the window took what was typed, the text it
// holds, ending it before a command (a refused text back in its row's
// editor), cancelling it.

#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "core/Clipboard.h"
#include "core/ListBoxRowFollower.h"
#include "core/UiSeam.h"
#include "platform/ListBox.h"
#include "platform/ListBoxItemModel.h"
#include "platform/Window.h"

namespace torvek {

// Tab and Shift+Tab in an editor go to the next editable, visible cell of
// the row, then on to the next row, rather than Qt's next row.
void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
    QTreeView::closeEditor(editor, hint);
    editTextChanged();
    return;
  }
  QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  editTextChanged();
  editNextCell(hint == QAbstractItemDelegate::EditNextItem ? 1 : -1);
}

bool ListBox::editorLeave(int32_t step) {
  // Leaving the cell is leaving the editor, as a click on another cell is:
  // the window ends the edit as it does before a command, or keeps the
  // editor on a text it refused.
  if (auto* owner = dynamic_cast<platform::Window*>(window()); owner && !owner->readyForCommand()) return true;
  // Outside a window of the program Qt writes the text as the editor closes.
  if (isEditing()) return false;
  if (step != 0) editNextCell(step);
  return true;
}

void ListBox::editNextCell(int32_t step) {
  const QModelIndex from = currentIndex();
  if (!from.isValid()) return;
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
    editor->setText(QString::fromStdString(text));
}

std::optional<ListBox::OpenEdit> ListBox::openEdit() const {
  if (!isEditing()) return std::nullopt;
  const QModelIndex index = currentIndex();
  const auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
  if (!editor) return std::nullopt;
  std::string text = cellTextFromEditor(editor->text());
  const bool changed = text != data_->CellRef(index.row(), index.column());
  return OpenEdit{index.row(), index.column(), std::move(text), changed};
}

bool ListBox::endEdit() {
  const std::optional<OpenEdit> open = openEdit();
  if (!open) return true;
  // The editor goes first, so that no message or dialog finds it open.
  cancelEdit();
  if (!open->changed) return true;
  if (CellEditCommit) {
    const std::optional<std::string> refusal = CellEditCommit(open->row, open->column, open->text);
    if (!refusal) return true;
    // What runs while the message is open may change the rows, or delete
    // the list: the text goes back into the editor of its own row, wherever
    // that stands now.
    const QPointer<ListBox> self(this);
    const std::shared_ptr<ListBoxData> data = data_;
    const ListBoxRowFollower row(*data, open->row);
    tellRefusal(*refusal);
    if (!self) return false;
    const bool rowThere = self->data_ == data && row.row();
    if (rowThere) {
      self->editCell(*row.row(), open->column, open->text);
      if (self->isEditing()) return false;
    }
    // The row is gone, or its cell takes no edit now: the text is kept, and
    // told.
    clipboard().setText(open->text);
    ui().errorMsgBox(rowThere ? kEditedCellClosed : kEditedRowGone);
    return false;
  }
  data_->setCell(open->row, open->column, open->text);
  if (CellAction) CellAction(open->row, open->column);
  return true;
}

void ListBox::tellRefusal(const std::string& why) { ui().errorMsgBox(why); }

void ListBox::cancelEdit() {
  if (!isEditing()) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    editTextChanged();
  }
}

void ListBox::editTextChanged() {
  if (EditTextChange) EditTextChange();
}

}  // namespace torvek
