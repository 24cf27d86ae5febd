#pragma once
// Marks a window as holding unsaved changes: the window's modified state
// (isWindowModified(); Linux desktops draw none) and the mark at the end
// of its title.

class QWidget;

namespace torvek::platform {

void setWindowModifiedMark(QWidget* window, bool modified);

}  // namespace torvek::platform
