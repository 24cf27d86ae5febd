// Pictures of the StratMap window for a person to look at: each page at
// 800 x 455 and at 1200 x 800, one with marked rows, a difference mark and
// the naval anchor, and the whole screen with a cell being typed while a
// picture's progress window stands over the window that started it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "GrabFolder.h"
#include "dialogs/WindowProgress.h"
#include "stratmapwindow/StratMapWindowTestSupport.h"

using namespace torvek;
using namespace torvek::test;

TEST_F(StratMapWindowTest, GrabEachPageAtTwoSizes) {
  const std::string out = grabFolder();
  ASSERT_FALSE(out.empty());
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  for (auto [width, height] : {std::pair{800, 455}, std::pair{1200, 800}}) {
    w->setWindowSize(width, height);
    settle();
    for (int page = 0; page < 7; ++page) {
      showPage(w, page);
      const std::string file = out + "/stratmap-" + std::to_string(width) + "x" +
                               std::to_string(height) + "-page" + std::to_string(page + 1) + ".png";
      EXPECT_TRUE(w->grab().save(QString::fromStdString(file)));
    }
  }
  // Marks: map 1 marked, a width that differs from its gadget, an anchor.
  w->setWindowSize(800, 455);
  showPage(w, 0);
  w->document().setHighlightMap(1);
  w->document().list(SmList::SM).setCellTag(0, MapCol::Width, true);
  w->document().list(SmList::SM).setListIndex(2);
  settle();
  EXPECT_TRUE(w->grab().save(QString::fromStdString(out + "/stratmap-marks.png")));
  showPage(w, 1);
  w->document().list(SmList::SA).setListIndex(0);
  settle();
  EXPECT_TRUE(w->grab().save(QString::fromStdString(out + "/stratmap-marks-arrows.png")));
}

TEST_F(StratMapWindowTest, GrabThePictureProgressOverItsOwner) {
  const std::string out = grabFolder();
  ASSERT_FALSE(out.empty());
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  w->setWindowBounds(40, 60, 800, 455);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  typeInto(w, SmList::SM, 0, MapCol::Name, "Abcde");
  WindowProgress* own = WindowProgress::openCancellable("Reading back.pct", w, [] {});
  settle();
  for (char c : std::string("fgh")) QTest::keyClick(QGuiApplication::focusWindow(), c);
  settle();
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  EXPECT_TRUE(screen.save(QString::fromStdString(out + "/stratmap-picture-progress.png")));
  own->closeQuietly();
  w->listBox(SmList::SM).cancelEdit();
}
