// The BTD window's controls stand where the layout puts them, for the
// window's opening size and after the user resizes it.

#include <QGroupBox>
#include <QLabel>
#include <QLine>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <string_view>

#include "btd/BTDWindowGeometry.h"
#include "btdwindow/BTDWindowTestSupport.h"
#include "platform/LineControl.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// The VL group's caption as it is drawn, in window coordinates: where the
// group drawn with its caption differs from the group drawn with the same
// caption in no colour. Measured so, not as the window measures it, a
// wrong measure of the window's shows.
QRect captionOf(QWidget* window) {
  auto* group = platform::control<QGroupBox>(window, "GroupBoxVL");
  const QImage drawn = group->grab().toImage();
  const QPalette palette = group->palette();
  QPalette unseen = palette;
  unseen.setColor(QPalette::WindowText, Qt::transparent);
  group->setPalette(unseen);
  const QImage without = group->grab().toImage();
  group->setPalette(palette);
  QRect caption;
  for (int y = 0; y < std::min(drawn.height(), 19); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixel(x, y) != without.pixel(x, y)) caption |= QRect(x, y, 1, 1);
  return caption.translated(group->pos());
}

// The window's state as the layout takes it: its size, the stored list
// width 180, the right column's width (185 as stored at opening; 0, the
// automatic width, after the user's resize), the overview picture and map
// size of what is loaded, and the VL group's caption in the window's font.
BTDLayoutInput stateOf(WindowBTDEdit* window, int32_t width, int32_t height, int32_t rightWidth) {
  BTDLayoutInput in;
  in.windowWidth = width;
  in.windowHeight = height;
  in.listWidthLeft = 180;
  in.rightWidth = rightWidth;
  if (const auto& picture = window->overviewPicture()) in.picture = {picture->width(), picture->height()};
  in.megaX = window->document().map().megaX;
  in.megaY = window->document().map().megaY;
  const QRect caption = captionOf(window);
  in.vlCaptionWidth = caption.isEmpty() ? 0 : caption.right() + 1 - platform::control<QWidget>(window, "GroupBoxVL")->x();
  return in;
}

// Every control the layout places stands where btdWindowLayout puts it for
// that state. The numbers themselves live in the geometry's own test.
void expectPlacedAsTheLayoutSays(QWidget* window, const BTDLayoutInput& in, const char* size) {
  for (const auto& [name, r] : btdWindowLayout(in).byControlName()) {
    if (std::string_view(name) == "LineLeft") {
      const auto* line = platform::control<platform::LineControl>(window, name);
      EXPECT_EQ(QLine(line->x1(), line->y1(), line->x2(), line->y2()),
                QLine(r.left, r.top, r.left, r.top + r.height))
          << size << " " << name;
      continue;
    }
    const QRect placed = platform::control<QWidget>(window, name)->geometry();
    EXPECT_EQ(placed, QRect(r.left, r.top, r.width, r.height)) << size << " " << name;
  }
}

}  // namespace

// The opening layout of a 640 x 420 window with the stored widths 180 and
// 185.
TEST_F(BTDWindowTest, OpensAt640By420WhereTheLayoutPutsItsControls) {
  ASSERT_EQ(window->windowWidth(), 640);
  ASSERT_EQ(window->windowHeight(), 420);
  expectPlacedAsTheLayoutSays(window, stateOf(window, 640, 420, 185), "640x420");
  EXPECT_EQ(ctl<QLabel>("StaticTextMapSize")->text(), "");  // no map yet
  grabIfAsked(window, "btd-640x420");
}

// After the user's resize the right column takes its automatic width.
TEST_F(BTDWindowTest, ResizedTo800By600And1200By900TheColumnsFollow) {
  window->setWindowSize(800, 600);
  expectPlacedAsTheLayoutSays(window, stateOf(window, 800, 600, 0), "800x600");
  grabIfAsked(window, "btd-800x600");
  window->setWindowSize(1200, 900);
  expectPlacedAsTheLayoutSays(window, stateOf(window, 1200, 900, 0), "1200x900");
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
  BTDLayoutInput in = stateOf(window, 640, 420, 185);
  ASSERT_EQ(in.megaX, 40);
  ASSERT_EQ(in.megaY, 30);
  expectPlacedAsTheLayoutSays(window, in, "640x420");
  EXPECT_EQ(ctl("CanvasOVM")->size(), QSize(200, 150));
  // 800 x 600: a column 309 wide, 309 x 232, 280 x 210.
  window->setWindowSize(800, 600);
  in.windowWidth = 800;
  in.windowHeight = 600;
  in.rightWidth = 0;
  expectPlacedAsTheLayoutSays(window, in, "800x600");
  EXPECT_EQ(ctl("CanvasOVM")->size(), QSize(280, 210));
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
  BTDLayoutInput in = stateOf(window, 640, 420, 185);
  in.previewOpen = true;
  expectPlacedAsTheLayoutSays(window, in, "640x420 open");
  EXPECT_EQ(ctl("CanvasPreviewLeft")->geometry(), QRect(0, 240, 180, 180));
  EXPECT_NE(ctl<platform::Canvas>("CanvasPreviewLeft")->backdrop(), nullptr);
  grabIfAsked(window, "btd-preview-open");
  triangle->click();
  EXPECT_EQ(ctl("ListBoxMainLeft")->height(), 400);
  EXPECT_EQ(ctl<platform::Canvas>("CanvasPreviewLeft")->backdrop(), nullptr);
}

// The check box "Drag enabled" sits at the top right, but never over the VL
// group's caption and its count, nor cut off by the window's edge: where the
// caption leaves it no room, it stands under the caption, over the list.
TEST_F(BTDWindowTest, TheVLCountAndDragEnabledAreReadableAt640By420) {
  MapsFolder maps;
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(choose("VLsAddNewVL"));  // the first change shows the count
  auto* group = ctl<QGroupBox>("GroupBoxVL");
  ASSERT_EQ(group->title(), "Victory Locations (12)");
  ASSERT_EQ(window->windowWidth(), 640);
  // The caption is drawn whole: as wide as its text in its font (less the
  // bearings at its ends), inside the group.
  const QRect caption = captionOf(window);
  ASSERT_FALSE(caption.isEmpty());
  EXPECT_GE(caption.width(), group->fontMetrics().horizontalAdvance(group->title()) - 4);
  EXPECT_LT(caption.right(), group->geometry().right());
  const QRect box = ctl("Canvas1DraggingEnabled")->geometry();
  const QRect label = ctl("Canvas2DraggingEnabled")->geometry();
  EXPECT_EQ(label.x(), box.x() + 16);
  for (const QRect& check : {box, label}) {
    EXPECT_FALSE(check.intersects(caption)) << check.x() << "," << check.y();
    EXPECT_FALSE(check.intersects(ctl("ListBoxVL")->geometry())) << check.x() << "," << check.y();
    EXPECT_LE(check.right(), window->content()->width() - 1) << check.x();
  }
  expectPlacedAsTheLayoutSays(window, stateOf(window, 640, 420, 185), "640x420 with the count");
  grabIfAsked(window, "btd-640x420-count");
}

// At the default size, with four VLs, the markers that open the points
// pop-up lie in the list's view, clear of its scroll bar: the check box on
// its own row leaves the list its height. Seen before: the list, 18 pixels
// shorter, showed a scroll bar over them.
TEST_F(BTDWindowTest, ThePointsMarkersAreInViewAt640By420WithFourVLs) {
  MapsFolder maps;
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(choose("VLsAddNewVL"));
  ASSERT_EQ(ctl<QGroupBox>("GroupBoxVL")->title(), "Victory Locations (4)");
  window->showWindow();
  settle();
  ASSERT_EQ(window->windowWidth(), 640);
  ASSERT_EQ(window->windowHeight(), 420);
  auto* list = ctl<ListBox>("ListBoxVL");
  ASSERT_EQ(list->data().ListCount(), 4);
  const QtCellSurface measure(nullptr, 0, 0, list->listFont());
  const QSize marker(measure.pictureWidth("blacktriangleformenu"), measure.pictureHeight("blacktriangleformenu"));
  ASSERT_GT(marker.width(), 0);
  const QRect view = list->viewport()->rect();
  for (int32_t row = 0; row < 4; ++row) {
    // Where the cell's painting puts it: 4 pixels from the right, 2 from the bottom.
    const QRect cell = list->cellRect(row, 1);
    const QRect at(cell.right() + 1 - marker.width() - 4, cell.bottom() + 1 - marker.height() - 2, marker.width(),
                   marker.height());
    EXPECT_TRUE(view.contains(at)) << "row " << row << ": marker " << at.x() << "," << at.y() << " "
                                   << at.width() << "x" << at.height() << ", view " << view.width() << "x"
                                   << view.height();
    // What lies there is the list's view, not its scroll bar.
    const QPoint centre = list->viewport()->mapTo(window, at.center());
    EXPECT_EQ(window->childAt(centre), list->viewport()) << "row " << row;
  }
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  grabIfAsked(window, "btd-640x420-four-vls");
}
