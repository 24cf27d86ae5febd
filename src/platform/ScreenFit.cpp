/*
 * Tests whether a window's top strip shows on some screen and, where it shows on none, clamps the
 * window's size and place onto the screen it overlaps most or lies nearest. Areas and gaps are
 * taken in 64 bits.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace torvek::platform {
namespace {

int64_t overlapArea(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : int64_t{both.width()} * both.height();
}

// Pixels between the two rectangles along each axis, summed (0 when they
// touch or overlap).
int64_t gap(const QRect& a, const QRect& b) {
  // right() is the last pixel column, so a rectangle ending at column 99 and one starting at
  // column 100 give a gap of 1 here, not 0.
  const int64_t dx = std::max<int64_t>({0, int64_t{b.left()} - a.right(), int64_t{a.left()} - b.right()});
  const int64_t dy = std::max<int64_t>({0, int64_t{b.top()} - a.bottom(), int64_t{a.top()} - b.bottom()});
  return dx + dy;
}

const QRect& nearestScreen(const QRect& frame, const std::vector<QRect>& screens) {
  const QRect* best = &screens.front();
  int64_t bestOverlap = -1;
  int64_t bestGap = std::numeric_limits<int64_t>::max();
  for (const QRect& s : screens) {
    const int64_t overlap = overlapArea(frame, s);
    const int64_t distance = gap(frame, s);
    // Any overlap beats none and more beats less; with no overlap anywhere the smallest gap wins,
    // and ties keep the earlier screen.
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestGap)) {
      best = &s;
      bestOverlap = overlap;
      bestGap = distance;
    }
  }
  return *best;
}

}  // namespace

std::vector<QRect> screenAreas() {
  std::vector<QRect> areas;
  for (QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
  return areas;
}

bool visibleEnoughToGrab(const QRect& frame, const std::vector<QRect>& screens) {
  if (frame.isEmpty()) return false;
  // Only the strip counts: a frame 300 wide needs 100 pixels of its top 20 rows on one screen, and
  // a frame 60 wide needs all 60.
  const QRect strip(frame.left(), frame.top(), frame.width(), std::min(kGrabStripHeight, frame.height()));
  const int wantWidth = std::min(kGrabStripWidth, frame.width());
  return std::any_of(screens.begin(), screens.end(), [&](const QRect& s) {
    const QRect shown = strip.intersected(s);
    return shown.width() >= wantWidth && shown.height() >= strip.height();
  });
}

QRect fitOntoScreens(const QRect& frame, const std::vector<QRect>& screens) {
  if (screens.empty() || visibleEnoughToGrab(frame, screens)) return frame;
  const QRect& screen = nearestScreen(frame, screens);
  const int width = std::clamp(frame.width(), 1, screen.width());
  const int height = std::clamp(frame.height(), 1, screen.height());
  // The width is at most the screen's, so the upper bound is never below the lower and clamp's
  // precondition holds.
  const int left = std::clamp(frame.left(), screen.left(), screen.left() + screen.width() - width);
  const int top = std::clamp(frame.top(), screen.top(), screen.top() + screen.height() - height);
  return QRect(left, top, width, height);
}

}  // namespace torvek::platform
