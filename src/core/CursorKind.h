#pragma once
// The mouse cursors the program switches between; the settings name them and
// the GUI maps them to its toolkit's cursor shapes. A header of its own, so
// that code which only shows cursors need not pull in the settings.

namespace torvek {

enum class CursorKind { Standard, Wait, SplitterEastWest };

}  // namespace torvek
