#include "helpwindows/WindowAbout.h"

#include <gtest/gtest.h>

#include "../platform/WindowTestHelpers.h"

using namespace torvek;

TEST(WindowAbout, CannotBeMaximised) {
  WindowAbout& about = WindowAbout::instance();
  EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
  about.showMaximized();
  EXPECT_FALSE(about.windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(about.isVisible());
  test::closeAllWindows();
}
