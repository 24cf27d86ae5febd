#pragma once
// The three system cursors the program uses: the arrow, the wait cursor
// during long loads and the east-west splitter over movable list borders.

class QCursor;
class QWidget;

namespace torvek::platform {

enum class CursorKind { Arrow, Wait, SplitterEastWest };

QCursor cursorFor(CursorKind kind);

// The cursor over every window of the program (the application's cursor);
// Arrow gives each window its own back.
void setApplicationCursor(CursorKind kind);
CursorKind applicationCursor();

}  // namespace torvek::platform
