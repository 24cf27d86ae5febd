// A preferences file written on a larger desktop: the program starts on one
// screen of 1280 x 1024 and shows its window on it. Runs in the ctest entry
// gui_tests_small_screen; elsewhere it skips.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "AppTestFixture.h"
#include "btdwindow/WindowBTDEdit.h"
#include "core/PreferencesFile.h"

using namespace torvek;

namespace {

const QRect kSmall(0, 0, 1280, 1024);

class SmallScreenApp : public test::AppTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::primaryScreen()->geometry() != kSmall)
      GTEST_SKIP() << "runs on one 1280 x 1024 screen (ctest gui_tests_small_screen)";
    AppTest::SetUp();
  }
};

}  // namespace

TEST_F(SmallScreenApp, TheBTDWindowStoredOffTheScreenOpensOnIt) {
  Settings stored;
  stored.InitProperties();
  stored.gBTDWindowLeft = 3000;
  stored.gBTDWindowTop = 2000;
  ASSERT_TRUE(WritePreferencesFileAsPList(stored));

  WindowBTDEdit& btd = WindowBTDEdit::instance();
  app->deliverOpenEvent();
  ASSERT_TRUE(btd.isVisible());
  const QRect shown(btd.windowLeft(), btd.windowTop(), btd.windowWidth(), btd.windowHeight());
  EXPECT_TRUE(kSmall.contains(shown)) << shown.x() << "," << shown.y();
  EXPECT_EQ(shown.size(), QSize(stored.gBTDWindowWidth, stored.gBTDWindowHeight));

  // The place it was shown at is what the next start finds.
  EXPECT_TRUE(app->quit());
  EXPECT_EQ(appSettings().gBTDWindowLeft, shown.x());
  EXPECT_EQ(appSettings().gBTDWindowTop, shown.y());
}
