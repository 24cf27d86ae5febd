#include <gtest/gtest.h>

#include <climits>

#include "previewlogic/PreviewViewport.h"

using namespace torvek;

namespace {

constexpr PreviewSize kCanvas{800, 600};
constexpr PreviewSize kTallArea{1200, 2617};

}  // namespace

TEST(PreviewViewport, CenterCanvasMovesOnlyForPointsOutOfView) {
  struct Case {
    PreviewPoint origin, point, expected;
  };
  const Case cases[] = {
      {{0, 0}, {100, 1500}, {0, 1200}},    // below the view: centred
      {{0, 0}, {1000, 2600}, {400, 2017}},  // beyond both: centred, then held at the maxima
      {{0, 0}, {800, 300}, {0, 0}},         // one column past the view counts as in view
      {{300, 200}, {0, 0}, {0, 0}},         // left of and above the view
      {{300, 200}, {500, 400}, {300, 200}},  // in view: stays
      {{0, 0}, {801, 601}, {400, 301}},    // x held at its maximum
  };
  for (const Case& c : cases)
    EXPECT_EQ(CenterCanvas(c.origin, c.point, kCanvas, kTallArea), c.expected)
        << c.point.x << "," << c.point.y << " from " << c.origin.x << "," << c.origin.y;
}

TEST(PreviewViewport, AnAreaNoLargerThanTheCanvasKeepsTheOriginAtZero) {
  EXPECT_EQ(CenterCanvas({0, 0}, {5000, 5000}, kCanvas, {700, 500}), (PreviewPoint{0, 0}));
  EXPECT_EQ(CenterCanvas({0, 0}, {5000, 5000}, kCanvas, kCanvas), (PreviewPoint{0, 0}));
}

TEST(PreviewViewport, CentringNeverOverflows) {
  EXPECT_EQ(centerAxis(0, INT32_MAX, 800, INT32_MAX), INT32_MAX - 800);
  EXPECT_EQ(centerAxis(INT32_MAX - 800, INT32_MIN, 800, INT32_MAX), 0);
}

TEST(PreviewViewport, ScrollMaximaAreWhatTheAreaReachesBeyondTheCanvas) {
  EXPECT_EQ(previewScrollMaximum(1200, 800), 400);
  EXPECT_EQ(previewScrollMaximum(2617, 600), 2017);
  EXPECT_EQ(previewScrollMaximum(800, 800), 0);
  EXPECT_EQ(previewScrollMaximum(800, 1000), 0);
  EXPECT_EQ(previewScrollMaximum(1800, 800), 1000);  // a default area enlarged once
  EXPECT_EQ(previewScrollMaximum(INT32_MAX, -10), INT32_MAX);
}

TEST(PreviewViewport, AShrunkenRangeLowersTheOrigin) {
  // A 700 x 500 canvas over 800 x 600: maxima 100 and 100.
  EXPECT_EQ(clampOrigin({150, 150}, {700, 500}, kCanvas), (PreviewPoint{100, 100}));
  // A canvas wider than the area: back to 0.
  EXPECT_EQ(clampOrigin({150, 30}, {1000, 500}, kCanvas), (PreviewPoint{0, 30}));
}

TEST(PreviewViewport, WindowAndCanvasSizes) {
  EXPECT_EQ(windowSizeForCanvas({800, 600}), (PreviewSize{816, 650}));
  EXPECT_EQ(windowSizeForCanvas({640, 480}), (PreviewSize{656, 530}));
  EXPECT_EQ(canvasSizeForWindow({1016, 850}), (PreviewSize{1000, 800}));
  EXPECT_EQ(canvasSizeForWindow({10, 10}), (PreviewSize{0, 0}));
}
