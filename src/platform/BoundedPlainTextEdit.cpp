#include "platform/BoundedPlainTextEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace torvek::platform {

BoundedPlainTextEdit::BoundedPlainTextEdit(int maximumLength, QWidget* parent)
    : QPlainTextEdit(parent), maximum_(maximumLength) {}

bool BoundedPlainTextEdit::fits(qsizetype inserted) const {
  // The document counts the paragraph end after its last line too.
  const qsizetype length = document()->characterCount() - 1;
  const QTextCursor cursor = textCursor();
  const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
  return length - selected + inserted <= maximum_;
}

void BoundedPlainTextEdit::refuse(bool typed) {
  if (onRefused) onRefused(typed);
}

void BoundedPlainTextEdit::keyPressEvent(QKeyEvent* event) {
  // A key that writes a character (a line end among them); shortcuts and
  // keys that only move or delete pass.
  const QString text = event->text();
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  const bool writes = !shortcut && !text.isEmpty() &&
                      (text.at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
  if (writes && !fits(text.size())) {
    event->accept();
    refuse(true);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// A dead key, a compose sequence or a language's input method gives its text
// here rather than as a key.
void BoundedPlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty() && !fits(commit.size() - event->replacementLength())) {
    // What is being composed goes on as the method shows it; only the text
    // it gives is refused.
    QInputMethodEvent withoutText(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutText);
    event->accept();
    refuse(true);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void BoundedPlainTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText() && !fits(source->text().size())) {
    refuse(false);
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace torvek::platform
