/*
 * Maps the Edit menu's item names to commands and, for a focused QLineEdit, QTextEdit or
 * QPlainTextEdit, says whether each command applies now and runs it. Any other widget, or a name
 * that is no Edit command, gets false, which leaves the item to other handlers.
 */
#include "platform/TextEditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace torvek::platform {
namespace {

enum class Command { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

// Names are matched exactly, case included; any other name is None and goes unanswered.
Command commandOf(const std::string& name) {
  if (name == "EditUndo") return Command::Undo;
  if (name == "EditCut") return Command::Cut;
  if (name == "EditCopy") return Command::Copy;
  if (name == "EditPaste") return Command::Paste;
  if (name == "EditClear") return Command::Clear;
  if (name == "EditSelectAll") return Command::SelectAll;
  return Command::None;
}

bool clipboardHasText() {
  const QClipboard* clip = QGuiApplication::clipboard();
  // Paste is offered only for text: a clipboard holding only a picture leaves it off.
  return clip && !clip->text().isEmpty();
}

bool enabledFor(Command c, bool hasSelection, bool readOnly, bool canUndo) {
  switch (c) {
    case Command::Undo:
      return !readOnly && canUndo;
    case Command::Cut:
    case Command::Clear:
      return !readOnly && hasSelection;
    case Command::Copy:
      return hasSelection;
    case Command::Paste:
      return !readOnly && clipboardHasText();
    case Command::SelectAll:
      // Select all stays on even in an empty or read-only field.
      return true;
    case Command::None:
      break;
  }
  return false;
}

template <class Edit>
void runOnTextEdit(Edit* e, Command c) {
  switch (c) {
    case Command::Undo: e->undo(); break;
    case Command::Cut: e->cut(); break;
    case Command::Copy: e->copy(); break;
    case Command::Paste: e->paste(); break;
    // textCursor() returns a copy, but it edits the same document, so the selection is removed
    // from the field itself.
    case Command::Clear: e->textCursor().removeSelectedText(); break;
    case Command::SelectAll: e->selectAll(); break;
    case Command::None: break;
  }
}

}  // namespace

bool textEditHandles(QWidget* focus, const std::string& itemName, bool* enabled) {
  const Command c = commandOf(itemName);
  // Unknown names and no focus answer false, so the caller's own handlers see the item.
  if (c == Command::None || !focus) return false;
  bool on = false;
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    on = enabledFor(c, line->hasSelectedText(), line->isReadOnly(), line->isUndoAvailable());
  } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    on = enabledFor(c, text->textCursor().hasSelection(), text->isReadOnly(),
                    text->document()->isUndoAvailable());
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    on = enabledFor(c, plain->textCursor().hasSelection(), plain->isReadOnly(),
                    plain->document()->isUndoAvailable());
  } else {
    return false;
  }
  // enabled may be nullptr when only whether the field answers matters.
  if (enabled) *enabled = on;
  return true;
}

bool textEditRun(QWidget* focus, const std::string& itemName) {
  const Command c = commandOf(itemName);
  if (c == Command::None || !focus) return false;
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    // A read-only field swallows the changing commands, returning true so that no other handler
    // acts on them while the field has focus.
    if (line->isReadOnly() && c != Command::Copy && c != Command::SelectAll) return true;
    switch (c) {
      case Command::Undo: line->undo(); break;
      case Command::Cut: line->cut(); break;
      case Command::Copy: line->copy(); break;
      case Command::Paste: line->paste(); break;
      // QLineEdit::del with no selection deletes the character after the cursor, so Clear checks
      // for a selection first.
      case Command::Clear: if (line->hasSelectedText()) line->del(); break;
      case Command::SelectAll: line->selectAll(); break;
      case Command::None: break;
    }
    return true;
  }
  if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    if (text->isReadOnly() && c != Command::Copy && c != Command::SelectAll) return true;
    runOnTextEdit(text, c);
    return true;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    if (plain->isReadOnly() && c != Command::Copy && c != Command::SelectAll) return true;
    runOnTextEdit(plain, c);
    return true;
  }
  return false;
}

}  // namespace torvek::platform
