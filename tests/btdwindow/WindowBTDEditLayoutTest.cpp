// The BTD window's controls stand where the layout puts them, for the
// window's opening size and after the user resizes it.

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "btd/BTDWindowGeometry.h"
#include "btdwindow/BTDWindowTestSupport.h"
#include "platform/LineControl.h"

using namespace torvek;
using namespace torvek::test;

namespace {

struct Expected {
  const char* name;
  int left, top, width, height;
};

void expectPlaced(QWidget* window, const std::vector<Expected>& table, const char* size) {
  for (const Expected& e : table) {
    const QWidget* w = platform::control<QWidget>(window, e.name);
    // Within a pixel of the table.
    EXPECT_NEAR(w->x(), e.left, 1) << size << " " << e.name << " left";
    EXPECT_NEAR(w->y(), e.top, 1) << size << " " << e.name << " top";
    EXPECT_NEAR(w->width(), e.width, 1) << size << " " << e.name << " width";
    EXPECT_NEAR(w->height(), e.height, 1) << size << " " << e.name << " height";
  }
}

}  // namespace

// The opening layout of a 640 x 420 window with the stored widths 180 and
// 185 (the splitter grip is 30 high).
TEST_F(BTDWindowTest, OpensAt640By420AsTheLayoutTableSays) {
  ASSERT_EQ(window->windowWidth(), 640);
  ASSERT_EQ(window->windowHeight(), 420);
  expectPlaced(window,
               {
                   {"ListBoxMainLeft", 0, 0, 180, 400},
                   {"DisclosureTrianglePreviewLeft", 5, 400, 18, 20},
                   {"StaticTextPreviewLeft", 30, 400, 150, 20},
                   {"CanvasPreviewLeft", 0, 420, 180, 180},
                   {"CanvasHorizontalSliderMainListLeft", 185, 195, 10, 30},
                   {"CanvasOVM", 195, 10, 0, 0},
                   {"StaticTextMapSize", 195, 400, 235, 20},
                   {"CanvasHorizontalSliderMainListRight", 440, 195, 10, 30},
                   {"GroupBoxVL", 450, 0, 185, 135},
                   {"ListBoxVL", 455, 20, 175, 109},
                   {"GroupBoxVersionNumber", 450, 140, 185, 45},
                   {"EditFieldVersionNumber", 455, 159, 175, 22},
                   {"GroupBoxIndexNumber", 450, 190, 185, 45},
                   {"EditFieldIndexNumber", 455, 209, 175, 22},
                   {"CanvasProblemIndexNumber", 610, 184, 20, 20},
                   {"GroupBoxMapName", 450, 240, 185, 45},
                   {"EditFieldMapName", 455, 259, 175, 22},
                   {"GroupBoxBriefings", 450, 290, 185, 125},
                   {"EditFieldBriefAllied", 473, 309, 157, 50},
                   {"EditFieldBriefAxis", 473, 362, 157, 50},
                   {"CanvasHelpTextAllied", 455, 309, 18, 50},
                   {"CanvasHelpTextAxis", 455, 362, 18, 50},
                   {"CanvasProblemBriefingText", 610, 284, 20, 20},
               },
               "640x420");
  // The drag check box stands at 540, 0 (label at 556) or, where the VL
  // group's caption reaches that far in the font at hand, just after it.
  EXPECT_GE(ctl("Canvas1DraggingEnabled")->x(), 540);
  EXPECT_EQ(ctl("Canvas2DraggingEnabled")->x(), ctl("Canvas1DraggingEnabled")->x() + 16);
  EXPECT_EQ(ctl<QLabel>("StaticTextMapSize")->text(), "");  // no map yet
  const auto* line = ctl<platform::LineControl>("LineLeft");
  EXPECT_EQ(line->x1(), 180);
  EXPECT_EQ(line->x2(), 180);
  EXPECT_EQ(line->y2(), 420);
  grabIfAsked(window, "btd-640x420");
}

// After the user's resize the right column takes its automatic width.
TEST_F(BTDWindowTest, ResizedTo800By600And1200By900TheColumnsFollow) {
  window->setWindowSize(800, 600);  // right column 800 div 3 + 5 = 271
  expectPlaced(window,
               {
                   {"ListBoxMainLeft", 0, 0, 180, 580},
                   {"DisclosureTrianglePreviewLeft", 5, 580, 18, 20},
                   {"CanvasHorizontalSliderMainListLeft", 185, 285, 10, 30},
                   {"StaticTextMapSize", 195, 580, 309, 20},
                   {"CanvasHorizontalSliderMainListRight", 514, 285, 10, 30},
                   {"GroupBoxVL", 524, 0, 271, 225},
                   {"ListBoxVL", 529, 20, 261, 199},
                   {"GroupBoxVersionNumber", 524, 230, 271, 45},
                   {"GroupBoxIndexNumber", 524, 280, 271, 45},
                   {"CanvasProblemIndexNumber", 770, 274, 20, 20},
                   {"GroupBoxMapName", 524, 330, 271, 45},
                   {"GroupBoxBriefings", 524, 380, 271, 215},
                   {"EditFieldBriefAllied", 547, 399, 243, 95},
                   {"EditFieldBriefAxis", 547, 497, 243, 95},
                   {"Canvas1DraggingEnabled", 700, 0, 17, 16},
                   {"Canvas2DraggingEnabled", 716, 0, 84, 16},
               },
               "800x600");
  grabIfAsked(window, "btd-800x600");

  window->setWindowSize(1200, 900);  // the widest right column, 396
  expectPlaced(window,
               {
                   {"ListBoxMainLeft", 0, 0, 180, 880},
                   {"CanvasHorizontalSliderMainListLeft", 185, 435, 10, 30},
                   {"StaticTextMapSize", 195, 880, 584, 20},
                   {"CanvasHorizontalSliderMainListRight", 789, 435, 10, 30},
                   {"GroupBoxVL", 799, 0, 396, 375},
                   {"ListBoxVL", 804, 20, 386, 349},
                   {"GroupBoxVersionNumber", 799, 380, 396, 45},
                   {"GroupBoxBriefings", 799, 530, 396, 365},
                   {"EditFieldBriefAllied", 822, 549, 368, 170},
                   {"EditFieldBriefAxis", 822, 722, 368, 170},
               },
               "1200x900");
  grabIfAsked(window, "btd-1200x900");
}

// A loaded map's overview fills the middle column in whole mega tiles: the
// 400 x 300 picture of a 40 x 30 map in a 235 x 388 column is scaled to
// 235 x 176, then cut to 200 x 150.
TEST_F(BTDWindowTest, TheOverviewTakesTheLoadedPictureInWholeMegaTiles) {
  MapsFolder maps;
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  ASSERT_NE(window->overviewPicture(), nullptr);
  expectPlaced(window, {{"CanvasOVM", 195, 10, 200, 150}}, "640x420");
  // 800 x 600: a column 309 wide, 309 x 232, 280 x 210.
  window->setWindowSize(800, 600);
  expectPlaced(window, {{"CanvasOVM", 195, 10, 280, 210}}, "800x600");
  grabIfAsked(window, "btd-loaded-800x600");
}

TEST_F(BTDWindowTest, SplittersMoveTheirColumnsWithinTheirLimits) {
  auto* left = ctl<platform::Canvas>("CanvasHorizontalSliderMainListLeft");
  auto* right = ctl<platform::Canvas>("CanvasHorizontalSliderMainListRight");
  auto drag = [](platform::Canvas* splitter, int dx) {
    ASSERT_TRUE(splitter->onMouseDown(0, 0));
    splitter->onMouseDrag(dx, 0);
  };
  drag(left, 40);
  EXPECT_EQ(ctl("ListBoxMainLeft")->width(), 220);
  EXPECT_EQ(left->x(), 225);
  EXPECT_EQ(ctl("CanvasOVM")->x(), 235);
  EXPECT_EQ(ctl("GroupBoxVL")->x(), 450);  // the right column stays
  drag(left, -119);                         // the list would be 101 wide: taken
  EXPECT_EQ(ctl("ListBoxMainLeft")->width(), 101);
  drag(left, -1);                           // 100: refused
  EXPECT_EQ(ctl("ListBoxMainLeft")->width(), 101);

  drag(right, -30);  // the right column grows by 30
  EXPECT_EQ(ctl("GroupBoxVL")->width(), 215);
  EXPECT_EQ(right->x(), 410);
  EXPECT_EQ(ctl("GroupBoxVL")->x(), 420);
  EXPECT_EQ(ctl("ListBoxMainLeft")->width(), 101);
  drag(right, 64);  // 151: taken
  EXPECT_EQ(ctl("GroupBoxVL")->width(), 151);
  drag(right, 1);  // 150: refused
  EXPECT_EQ(ctl("GroupBoxVL")->width(), 151);

  // Closing stores the widths for the next start.
  window->closeWindow();
  EXPECT_EQ(appSettings().gBTDWindowListWidthLeft, 101);
  EXPECT_EQ(appSettings().gBTDWindowListWidthRight, 151);
}

TEST_F(BTDWindowTest, TheOpenPreviewTakesTheBottomOfTheLeftColumn) {
  MapsFolder maps;
  writeFile(maps.dir.file("Hill.MMM"), [] {
    MapSpec mmm;
    mmm.width = 90;
    mmm.height = 60;
    mmm.pixels.assign(90 * 60, 0x7C00);
    return mapPictureBytes(mmm);
  }());
  selectMap(maps, "Hill");
  auto* triangle = ctl<QAbstractButton>("DisclosureTrianglePreviewLeft");
  triangle->click();
  expectPlaced(window,
               {{"ListBoxMainLeft", 0, 0, 180, 220},
                {"DisclosureTrianglePreviewLeft", 5, 220, 18, 20},
                {"CanvasPreviewLeft", 0, 240, 180, 180}},
               "640x420 open");
  EXPECT_NE(ctl<platform::Canvas>("CanvasPreviewLeft")->backdrop(), nullptr);
  grabIfAsked(window, "btd-preview-open");
  triangle->click();
  EXPECT_EQ(ctl("ListBoxMainLeft")->height(), 400);
  EXPECT_EQ(ctl<platform::Canvas>("CanvasPreviewLeft")->backdrop(), nullptr);
}

// The check box "Drag enabled" sits at the top right, but never over the VL
// group's caption and its count.
TEST_F(BTDWindowTest, TheVLCountIsReadableAt640By420) {
  MapsFolder maps;
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  ASSERT_TRUE(choose("VLsAddNewVL"));  // the first change shows the count
  auto* group = ctl<QGroupBox>("GroupBoxVL");
  ASSERT_EQ(group->title(), "Victory Locations (3)");
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.subControls = QStyle::SC_GroupBoxLabel;
  const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  const int captionRight = group->x() + label.right() + 1;
  const int textRight = group->x() + label.left() + group->fontMetrics().horizontalAdvance(group->title());
  EXPECT_LE(textRight, captionRight);
  EXPECT_LT(captionRight, ctl("Canvas1DraggingEnabled")->x());
  EXPECT_EQ(ctl("Canvas2DraggingEnabled")->x(), ctl("Canvas1DraggingEnabled")->x() + 16);
  grabIfAsked(window, "btd-640x420-count");
}
