#pragma once
// The three system cursors the program uses: the arrow, the wait cursor
// during long loads and the east-west splitter over movable list borders.

#include "core/CursorKind.h"

class QCursor;

namespace torvek::platform {

QCursor cursorFor(CursorKind kind);

// The cursor over every window of the program (the application's cursor);
// Standard gives each window its own back.
void setApplicationCursor(CursorKind kind);
CursorKind applicationCursor();

}  // namespace torvek::platform
