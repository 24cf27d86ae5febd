/*
 * Checks fitOntoScreens, which takes a stored window rectangle and the screens' rectangles and
 * returns where the window is to go. The table test pins which places are kept as stored and which
 * are moved onto the nearest screen. The second test drives the same rule through a real
 * platform::Window on a 1280 x 1024 screen, both when it first opens and when it is shown again
 * after being moved away while hidden.
 */
#include "platform/ScreenFit.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "platform/Window.h"
#include "WindowTestHelpers.h"

using namespace torvek;
using platform::fitOntoScreens;

namespace {

// The single screen used by most table cases, and the geometry the SmallScreen test requires of
// the primary screen before it runs.
const QRect kSmall(0, 0, 1280, 1024);
// A wide desktop: a large screen on the left, a smaller one right of it,
// lower down.
const std::vector<QRect> kTwoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 200, 1280, 1024)};

}  // namespace

TEST(ScreenFit, KeepsWhatCanBeGrabbedAndMovesTheRestOntoTheNearestScreen) {
  struct Case {
    const char* what;
    std::vector<QRect> screens;
    QRect stored;
    QRect fitted;
  };
  // Moved windows end flush with the screen's edge. A 640 x 440 window far below and right of 1280
  // x 1024 goes to (1280 - 640, 1024 - 440) = (640, 584). Beyond the second screen its right edge
  // lands at 1920 + 1280 = 3200, so x = 2400, and y 300 is kept. With no screens the rectangle
  // comes back unchanged.
  const Case cases[] = {
      {"wholly on the screen", {kSmall}, QRect(50, 50, 640, 440), QRect(50, 50, 640, 440)},
      {"partly off, top strip shows", {kSmall}, QRect(1100, 900, 640, 440), QRect(1100, 900, 640, 440)},
      {"only a sliver of the top shows", {kSmall}, QRect(1230, 100, 640, 440), QRect(640, 100, 640, 440)},
      {"far below and right", {kSmall}, QRect(3000, 2000, 640, 440), QRect(640, 584, 640, 440)},
      {"top above the screen", {kSmall}, QRect(100, -300, 640, 440), QRect(100, 0, 640, 440)},
      {"far left", {kSmall}, QRect(-5000, 50, 640, 440), QRect(0, 50, 640, 440)},
      {"larger than the screen", {kSmall}, QRect(3000, 2000, 1600, 1200), QRect(0, 0, 1280, 1024)},
      {"narrow window, all of its width shows", {kSmall}, QRect(1220, 10, 60, 40), QRect(1220, 10, 60, 40)},
      {"on the second screen", kTwoScreens, QRect(2000, 300, 800, 500), QRect(2000, 300, 800, 500)},
      {"beyond the second screen", kTwoScreens, QRect(8000, 300, 800, 500), QRect(2400, 300, 800, 500)},
      {"in the gap above the second screen", kTwoScreens, QRect(2500, 20, 400, 100), QRect(2500, 200, 400, 100)},
      {"no screens known", {}, QRect(3000, 2000, 640, 440), QRect(3000, 2000, 640, 440)},
  };
  // The case's text is streamed into the failure so that a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(fitOntoScreens(c.stored, c.screens), c.fitted) << c.what;
}

// Runs with one screen of 1280 x 1024 (the ctest entry
// gui_tests_small_screen); elsewhere it skips.
TEST(SmallScreen, AWindowStoredOffTheScreenIsShownOnIt) {
  if (QGuiApplication::primaryScreen()->geometry() != kSmall)
    GTEST_SKIP() << "runs on one 1280 x 1024 screen (ctest gui_tests_small_screen)";
  // These are variables rather than constants because storeWindowGeometry below writes the shown
  // place back into them.
  int32_t left = 3000, top = 2000, width = 640, height = 420;
  auto* window = new platform::Window;
  window->restoreWindowGeometry({left, top, width, height});
  window->open();
  ASSERT_TRUE(window->isVisible());
  const QRect shown(window->windowLeft(), window->windowTop(), window->windowWidth(), window->windowHeight());
  EXPECT_TRUE(kSmall.contains(shown)) << shown.x() << "," << shown.y();
  EXPECT_EQ(shown.size(), QSize(640, 420));
  // Equal bottom-right corners mean the window was pushed into the screen's lower right corner, at
  // (1280 - 640, 1024 - 420) = (640, 604).
  EXPECT_EQ(shown.bottomRight(), kSmall.bottomRight());
  // Closing gives back the place it was shown at.
  window->storeWindowGeometry({left, top, width, height});
  // Expects the stored values to be the shown rectangle, no longer 3000, 2000.
  EXPECT_EQ(QRect(left, top, width, height), shown);

  // A window moved off the screen while hidden comes back when shown again.
  window->hideWindow();
  window->setWindowPosition(-4000, 5000);
  window->showWindow();
  // From (-4000, 5000) the left edge is clamped to the screen's left, 0, and the bottom edge to
  // the screen's bottom, 1024.
  EXPECT_EQ(window->windowLeft(), 0);
  EXPECT_EQ(window->windowTop() + window->windowHeight(), 1024);
  // Needed here because the window was made with new and is never closed elsewhere in the test.
  test::closeAllWindows();
}
