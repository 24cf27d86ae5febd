#include "platform/Cursors.h"

#include <QCursor>
#include <QGuiApplication>

namespace torvek::platform {
namespace {
CursorKind current = CursorKind::Standard;
}

QCursor cursorFor(CursorKind kind) {
  switch (kind) {
    case CursorKind::Wait:
      return QCursor(Qt::WaitCursor);
    case CursorKind::SplitterEastWest:
      return QCursor(Qt::SplitHCursor);
    case CursorKind::Standard:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

void setApplicationCursor(CursorKind kind) {
  if (kind == current) return;
  // One override at a time: replace rather than stack, so a forgotten reset
  // cannot leave layers behind.
  if (current != CursorKind::Standard) QGuiApplication::restoreOverrideCursor();
  if (kind != CursorKind::Standard) QGuiApplication::setOverrideCursor(cursorFor(kind));
  current = kind;
}

CursorKind applicationCursor() { return current; }

}  // namespace torvek::platform
