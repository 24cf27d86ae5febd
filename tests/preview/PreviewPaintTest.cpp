// The preview's picture, compared pixel for pixel with a picture the test
// builds itself from the same backdrop and gadget pixels and the outline
// rule (a one-pixel frame on the rectangle's edge pixels): on a plain
// desktop, and on one scaled by 1.5 (rounded by the program to 2, each
// backdrop pixel an even 2 x 2 block).

#include <QImage>
#include <QPixmap>

#include "preview/PreviewTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using platform::Picture;
using platform::PicturePtr;

namespace {

constexpr int kCanvasW = 200;
constexpr int kCanvasH = 150;

uint32_t backdropPixel(int x, int y) {
  if ((x + y) % 17 == 0) return 0xFFFFFF;  // white in the backdrop stays white
  return ((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | ((x * y) & 0xF8);
}

PicturePtr backdrop() {
  PicturePtr p = Picture::create(120, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) p->setPixel(x, y, backdropPixel(x, y));
  p->setTransparent(1);  // as a TGA backdrop comes
  return p;
}

// A gadget image whose white pixels are transparent.
PicturePtr gadget(int w, int h, uint32_t color) {
  PicturePtr p = Picture::create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->setPixel(x, y, (x * y) % 5 == 0 ? 0xFFFFFF : color + uint32_t(x * 8 + y));
  p->setTransparent(1);
  return p;
}

void frame(QImage& image, int x, int y, int w, int h, uint32_t rgb) {
  if (w <= 0 || h <= 0) return;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if ((px == x || px == x + w - 1 || py == y || py == y + h - 1) && image.rect().contains(px, py))
        image.setPixel(px, py, 0xFF000000u | rgb);
}

void overlay(QImage& image, const Picture& picture, int x0, int y0) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const uint32_t v = picture.pixel(x, y);
      if (v != 0xFFFFFF && image.rect().contains(x0 + x, y0 + y)) image.setPixel(x0 + x, y0 + y, 0xFF000000u | v);
    }
}

// Every device pixel of the canvas against the golden picture's pixel it
// shows, in blocks of ratio x ratio device pixels.
void expectCanvasShows(QWidget* canvas, const QImage& golden) {
  const QPixmap grab = canvas->grab();
  const int ratio = qRound(grab.devicePixelRatio());
  ASSERT_EQ(grab.devicePixelRatio(), ratio) << "a fractional device pixel ratio";
  const QImage shot = grab.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), golden.size() * ratio);
  int wrong = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) != (golden.pixel(x / ratio, y / ratio) & 0xFFFFFF)) {
        if (wrong++ == 0) first = {x, y};
      }
  EXPECT_EQ(wrong, 0) << "first at " << first.x() << "," << first.y();
}

class PreviewPaint : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    owner->show();
    mapRows({"1|A|0|0|20|30|10|8|||1h", "2|B|0|0|110|80|12|6|||2h", "3|C|0|0|150|100|20|20|||"});
    maps().setSelected(1, true);
    owner->switches = {.rectangles = true, .images = true, .names = false};
    owner->gadgetFile = "/nowhere/ScrnGadg.gdg";
    owner->gadgetEntries = 2;
    owner->backdrop = backdrop();
    imageA = gadget(10, 8, 0x204080);
    imageB = gadget(12, 6, 0x802010);
    owner->images[0] = {imageA, ""};
    owner->images[1] = {imageB, ""};
    owner->showPreview(false).SetToNewWindowSize(kCanvasW, kCanvasH);
  }

  // The picture the preview must show, made from the backdrop's and the
  // gadget images' pixels and the map list's cells as they are now.
  QImage golden() {
    const Settings& s = appSettings();
    QImage g(kCanvasW, kCanvasH, QImage::Format_RGB32);
    g.fill(Qt::white);
    overlay(g, *owner->backdrop, 0, 0);
    const auto number = [this](int row, int column) { return std::stoi(maps().Cell(row, column)); };
    for (const auto& [row, image] : owner->images) overlay(g, *image.picture, number(row, 4), number(row, 5));
    for (int row = 0; row < maps().ListCount(); ++row) {
      const int x = number(row, 4), y = number(row, 5), w = number(row, 6), h = number(row, 7);
      if (!maps().Selected(row)) {
        frame(g, x, y, w, h, s.gSMViewRectColor.rgb());
        continue;
      }
      const Color high[] = {s.gSMViewHigh1Color, s.gSMViewHigh2Color, s.gSMViewHigh3Color, s.gSMViewHigh4Color};
      for (int k = 0; k < 4; ++k) frame(g, x - k, y - k, w + 2 * k, h + 2 * k, high[k].rgb());
    }
    return g;
  }

  PicturePtr imageA, imageB;
};

class ScaledDesktopPreview : public PreviewPaint {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
      GTEST_SKIP() << "runs under QT_SCALE_FACTOR=1.5 (ctest gui_tests_scaled)";
    PreviewPaint::SetUp();
  }
};

}  // namespace

TEST_F(PreviewPaint, TheCanvasShowsExactlyTheComposedLayers) {
  ASSERT_EQ(screen()->size(), QSize(kCanvasW, kCanvasH));
  expectCanvasShows(screen(), golden());
}

TEST_F(ScaledDesktopPreview, TheCanvasShowsEveryPixelAsAnEvenBlock) {
  ASSERT_EQ(screen()->size(), QSize(kCanvasW, kCanvasH));
  EXPECT_EQ(screen()->devicePixelRatioF(), 2.0);
  expectCanvasShows(screen(), golden());
}

TEST_F(PreviewPaint, EveryRepaintCoversTheWholeCanvas) {
  // Row 2 lies beyond the backdrop picture, inside the area; moving it
  // leaves no trail.
  preview().UnifiedCMMAction("ViewSetBackdrop1200x2617");
  maps().deselectAll();
  maps().setSelected(2, true);
  press({155, 105});
  dragTo({165, 112});
  release({165, 112});
  EXPECT_EQ(maps().Cell(2, 4), "160");
  EXPECT_EQ(maps().Cell(2, 5), "107");
  expectCanvasShows(screen(), golden());
}

TEST_F(PreviewPaint, TheViewOriginIsTakenOffEveryLayer) {
  preview().UnifiedCMMAction("ViewSetBackdrop1200x2617");
  preview().CenterCanvas(1000, 0);  // origin x 900: every row out of view
  const QImage shot = screen()->grab().toImage();
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

TEST_F(PreviewPaint, AHiddenOwnerOrNoFocusedListGivesABlankCanvas) {
  owner->focus.reset();
  QImage blank(kCanvasW, kCanvasH, QImage::Format_RGB32);
  blank.fill(Qt::white);
  expectCanvasShows(screen(), blank);
  owner->focus = SmList::SM;
  owner->hide();
  expectCanvasShows(screen(), blank);
  owner->show();
  expectCanvasShows(screen(), golden());
}

TEST_F(PreviewPaint, LabelsAreDrawnInTheirColoursWhenNamesAreOn) {
  owner->switches.names = true;
  owner->images.clear();
  const QImage shot = preview().composeCanvasPicture()->image();
  const uint32_t inactive = appSettings().gSMViewTextInactiveColor.rgb();
  const uint32_t active = appSettings().gSMViewTextActiveColor.rgb();
  int inactiveBelowRow0 = 0, activeBelowRow1 = 0;
  // Row 0's label starts at (22, 50); row 1's at (112, 100).
  for (int y = 38; y < 54; ++y)
    for (int x = 22; x < 60; ++x) inactiveBelowRow0 += (shot.pixel(x, y) & 0xFFFFFF) == inactive;
  for (int y = 88; y < 104; ++y)
    for (int x = 112; x < 150; ++x) activeBelowRow1 += (shot.pixel(x, y) & 0xFFFFFF) == active;
  EXPECT_GT(inactiveBelowRow0, 0);
  EXPECT_GT(activeBelowRow1, 0);
}

TEST_F(PreviewPaint, ADecodingFailureIsToldOnceAfterThePaintNotDuringIt) {
  owner->images[0].message = "Error: ReadRGBSurface: too few pixel datas in file, no graphic was read.";
  preview().composeCanvasPicture();
  EXPECT_TRUE(ui().messages.empty());  // nothing shown while painting
  QCoreApplication::processEvents();
  EXPECT_EQ(ui().messages,
            (std::vector<std::string>{"Error: ReadRGBSurface: too few pixel datas in file, no graphic was read."}));
  preview().composeCanvasPicture();
  QCoreApplication::processEvents();
  EXPECT_EQ(ui().messages.size(), 1u);
}

TEST_F(PreviewPaint, GadgetImagesOnlyWithTheSwitchAndAGadgetFile) {
  owner->gadgetImageCalls = 0;
  owner->gadgetEntries = 0;
  preview().composeCanvasPicture();
  EXPECT_EQ(owner->gadgetImageCalls, 0);
  owner->gadgetEntries = 2;
  owner->switches.images = false;
  preview().composeCanvasPicture();
  EXPECT_EQ(owner->gadgetImageCalls, 0);
  owner->switches.images = true;
  preview().composeCanvasPicture();
  EXPECT_EQ(owner->gadgetImageCalls, 3);
}
