#pragma once
// Keeps windows where the user can reach them. A stored place may lie on a
// screen that is no longer there (a second monitor unplugged, a smaller
// desktop): a window that would show too little of itself to be grabbed is
// moved, and shrunk where needed, onto the nearest screen present.

#include <QRect>
#include <vector>

namespace torvek::platform {

// What must show of a window's top edge on one screen: a strip this high
// and this wide (or the window's whole width when it is narrower).
inline constexpr int kGrabStripHeight = 20;
inline constexpr int kGrabStripWidth = 100;

// The usable areas of the screens present (without the desktop's panels).
std::vector<QRect> screenAreas();

// Whether frame (a window with its menu bar) shows its top strip on one of
// screens.
bool visibleEnoughToGrab(const QRect& frame, const std::vector<QRect>& screens);

// frame itself when it is visible enough to grab (or there are no screens);
// otherwise frame no larger than the nearest screen and moved just far
// enough to lie wholly on it. The nearest screen is the one frame overlaps
// most, else the one closest to it.
QRect fitOntoScreens(const QRect& frame, const std::vector<QRect>& screens);

}  // namespace torvek::platform
