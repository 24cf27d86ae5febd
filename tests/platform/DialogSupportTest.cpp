#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "core/FileTypes.h"
#include "platform/EventLoop.h"
#include "platform/FileDialogFilter.h"
#include "platform/PopupMenu.h"
#include "platform/WindowModifiedMark.h"
#include "platform/Window.h"
#include "WindowTestHelpers.h"

using namespace torvek;

TEST(FileDialogFilter, TypeNamesBecomeQtFilters) {
  FileTypes::_Initialize();
  EXPECT_EQ(platform::qtNameFilters("special/BTD;any file"),
            (QStringList{"special/BTD (*.BTD *.btd)", "any file (*)"}));
  // Names the set does not know are left out; nothing left admits every file.
  EXPECT_EQ(platform::qtNameFilters("special/TEX;special/CC3 NNT Tanks;any file"), (QStringList{"any file (*)"}));
  EXPECT_EQ(platform::qtNameFilters("special/folder"), (QStringList{"any file (*)"}));
}

TEST(PopupMenu, ChooserAnswersInPlaceOfTheUser) {
  platform::PopupMenu menu;
  menu.addItem("Add VL here");
  menu.addSeparator();
  menu.addItem("Delete this VL", false);
  std::vector<platform::PopupMenu::Entry> seen;
  platform::PopupMenu::setChooser([&](const std::vector<platform::PopupMenu::Entry>& entries) {
    seen = entries;
    return std::optional<std::string>("Add VL here");
  });
  EXPECT_EQ(menu.popUp(), std::optional<std::string>("Add VL here"));
  platform::PopupMenu::setChooser({});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].caption, "-");
  EXPECT_FALSE(seen[2].enabled);
  EXPECT_EQ(platform::PopupMenu().popUp(), std::nullopt);  // an empty menu shows nothing
}

TEST(EventLoop, YieldRunsTimersButAtMostEveryFiftyMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  platform::yieldToEventLoop();  // may or may not run: start of the window
  int fired = 0;
  QTimer::singleShot(0, [&] { ++fired; });
  while (clock.elapsed() < 60) {
  }
  platform::yieldToEventLoop();
  EXPECT_EQ(fired, 1);
  QTimer::singleShot(0, [&] { ++fired; });
  platform::yieldToEventLoop();  // right after the last turn: throttled
  EXPECT_EQ(fired, 1);
  QCoreApplication::processEvents();
}

TEST(WindowModifiedMark, MarksTitleAndWindowState) {
  auto* w = new platform::Window;
  w->setTitle("StratMap.txt");
  platform::setWindowModifiedMark(w, true);
  EXPECT_EQ(w->title(), "StratMap.txt \xE2\x80\xA2");
  EXPECT_TRUE(w->isWindowModified());
  platform::setWindowModifiedMark(w, true);
  EXPECT_EQ(w->title(), "StratMap.txt \xE2\x80\xA2");
  platform::setWindowModifiedMark(w, false);
  EXPECT_EQ(w->title(), "StratMap.txt");
  EXPECT_FALSE(w->isWindowModified());
  test::closeAllWindows();
}
