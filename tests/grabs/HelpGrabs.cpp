// Pictures of the help window: every page at the smallest and the largest
// text size, at the minimum width and at the width the window opens with;
// a page whose body scrolls also scrolled to its end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>

#include "AppGrabTest.h"
#include "GrabFolder.h"
#include "help/HelpGeometry.h"
#include "helpwindows/WindowHelp.h"
#include "platform/ListBox.h"

using namespace torvek;
using namespace torvek::test;

using HelpGrabs = AppGrabTest;

TEST_F(HelpGrabs, EveryPageAtTheExtremes) {
  const std::string out = grabFolder();
  ASSERT_FALSE(out.empty());
  WindowHelp& w = WindowHelp::instance();
  w.showWindow();
  const int openingWidth = w.windowWidth();
  const std::vector<QGroupBox*> pages = w.groupBoxes();
  for (int size : {kHelpFontSizeMin, kHelpFontSizeMax}) {
    for (int width : {550, openingWidth}) {
      w.setWindowSize(width, w.windowHeight());
      w.SetToFontSize(size);
      for (size_t p = 0; p < pages.size(); ++p) {
        for (QGroupBox* page : pages) page->setVisible(page == pages[p]);
        QScrollBar* scroll = WindowHelp::pageBody(pages[p])->verticalScrollBar();
        // The scroll areas lay out their bars on posted events.
        QCoreApplication::processEvents();
        scroll->setValue(0);
        const std::string name = out + "/help-" + std::to_string(size) + "pt-" + std::to_string(width) + "-" +
                                 (p < 9 ? "0" : "") + std::to_string(p + 1);
        EXPECT_TRUE(w.grab().save(QString::fromStdString(name + ".png")));
        if (scroll->maximum() > 0) {
          scroll->setValue(scroll->maximum());
          QCoreApplication::processEvents();
          EXPECT_TRUE(w.grab().save(QString::fromStdString(name + "-end.png")));
        }
      }
    }
  }
}

// The topic tree with every folder open, at the minimum width and the
// opening height, at the smallest, a middle and the largest text size.
TEST_F(HelpGrabs, TheOpenTopicTreeAtEachSize) {
  const std::string out = grabFolder();
  ASSERT_FALSE(out.empty());
  WindowHelp& w = WindowHelp::instance();
  w.showWindow();
  w.setWindowSize(550, w.windowHeight());
  ListBoxData& topics = w.topicList()->data();
  for (int r = 0; r < topics.ListCount(); ++r)
    if (topics.RowIsFolder(r) && !topics.Expanded(r)) topics.setExpanded(r, true);
  for (int size : {kHelpFontSizeMin, 12, kHelpFontSizeMax}) {
    w.SetToFontSize(size);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(out + "/help-topics-" + std::to_string(size) + "pt.png")));
  }
}
