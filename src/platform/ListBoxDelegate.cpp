#include "platform/ListBoxDelegate.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "platform/BoundedLineEdit.h"
#include "platform/ListBox.h"
#include "platform/ListBoxItemModel.h"

namespace torvek {

ListBoxDelegate::ListBoxDelegate(ListBox* owner) : QStyledItemDelegate(owner), owner_(owner) {}

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  owner_->paintCell(*painter, option.rect, index.row(), index.column());
}

QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {40, owner_->rowHeight()};
}

QWidget* ListBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
  QLineEdit* edit = nullptr;
  if (const int32_t bound = owner_->editBound(); bound > 0) {
    auto* bounded = new platform::BoundedLineEdit(bound, parent);
    bounded->onRefused = [owner = QPointer<ListBox>(owner_)](bool typed) {
      if (owner && owner->EditRefused) owner->EditRefused(typed);
    };
    edit = bounded;
  } else {
    edit = new QLineEdit(parent);
  }
  // The list shows its own menu on a contextual click in the editor.
  edit->installEventFilter(owner_);
  connect(edit, &QLineEdit::textChanged, owner_, [owner = owner_] {
    if (owner->EditTextChange) owner->EditTextChange();
  });
  edit->setFrame(false);
  edit->setFont(owner_->listFont());
  return edit;
}

void ListBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(index.data(Qt::EditRole).toString());
    edit->selectAll();
  }
}

void ListBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) return;
  // A window that checks what was typed takes the text itself, when it is
  // no longer the cell's: a text left as it was is no edit. Why it refused
  // one is told once the editor has closed.
  if (owner_->CellEditCommit) {
    const std::string text = cellTextFromEditor(edit->text());
    if (text == owner_->data().CellRef(index.row(), index.column())) return;
    if (std::optional<std::string> refusal = owner_->CellEditCommit(index.row(), index.column(), text))
      QTimer::singleShot(0, owner_, [why = std::move(*refusal)] { ListBox::tellRefusal(why); });
    return;
  }
  if (!model->setData(index, edit->text(), Qt::EditRole)) return;
  emit const_cast<ListBoxDelegate*>(this)->cellCommitted(index.row(), index.column());
}

bool ListBoxDelegate::eventFilter(QObject* editor, QEvent* event) {
  // Tab, with or without Ctrl, leaves the cell for the next one, Return and
  // Enter leave it where it is: the list asks its window before Qt writes
  // the text and closes the editor.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int32_t step = key == Qt::Key_Tab ? 1 : key == Qt::Key_Backtab ? -1 : 0;
    if ((step != 0 || key == Qt::Key_Return || key == Qt::Key_Enter) && owner_->editorLeave(step)) return true;
  }
  // Another window taking the keyboard leaves the edit open, as it leaves
  // any text field: it goes on when this window is active again.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
    return false;
  return QStyledItemDelegate::eventFilter(editor, event);
}

void ListBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  QRect r = option.rect;
  r.setLeft(r.left() + owner_->textLeft(index.row(), index.column()) - 2);
  editor->setGeometry(r);
}

}  // namespace torvek
