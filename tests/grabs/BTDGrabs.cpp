// Pictures of the BTD window at its default size of 640 x 420: empty, and
// with the map Hill loaded and changed, so that the VL group's caption
// shows its count beside the "Drag enabled" check box, with four VLs and
// with twelve; then at 900 x 600.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "GrabFolder.h"
#include "btdwindow/BTDWindowTestSupport.h"

using namespace torvek;
using namespace torvek::test;

using BTDGrabs = BTDWindowTest;

TEST_F(BTDGrabs, TheDefaultSizeEmptyAndWithACountedCaption) {
  const std::string out = grabFolder();
  ASSERT_FALSE(out.empty());
  window->showWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(window->windowWidth(), 640);
  EXPECT_TRUE(window->grab().save(QString::fromStdString(out + "/btd-640x420.png")));
  MapsFolder maps;
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(choose("VLsAddNewVL"));  // the first change shows the count
  // Four VLs fill the list: the points markers stay clear of a scroll bar.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(out + "/btd-640x420-four-vls.png")));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(choose("VLsAddNewVL"));  // two digits
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(out + "/btd-640x420-count.png")));
  // Wide enough for the caption and the check box on one line.
  window->setWindowSize(900, 600);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(out + "/btd-900x600-count.png")));
}
