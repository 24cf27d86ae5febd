/*
 * Turns the fixed layout and the area and canvas sizes into scroll ranges, centred origins and
 * window sizes. centerAxis and clampOrigin both bound the origin by previewScrollMaximum, and
 * clampToInt32 brings the 64-bit sums back into int32_t.
 */
#include "previewlogic/PreviewViewport.h"

#include <algorithm>

namespace torvek {

namespace {

int32_t clampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t previewScrollMaximum(int32_t area, int32_t canvas) {
  // Area 1000 on a canvas of 600 gives a maximum of 400; the difference is taken in 64 bits before
  // clamping.
  return area > canvas ? clampToInt32(int64_t{area} - canvas) : 0;
}

int32_t centerAxis(int32_t origin, int32_t point, int32_t canvas, int32_t area) {
  // Origin 0, point 900, canvas 600, area 1000: 900 lies past 600, so the origin becomes 900 - 300
  // = 600, then is clamped to the maximum 400.
  int64_t o = origin;
  // A point one past the last visible column counts as visible.
  if (point < origin || int64_t{point} > int64_t{origin} + canvas) o = int64_t{point} - canvas / 2;
  // With an area no larger than the canvas the range is 0 to 0.
  return clampToInt32(std::clamp<int64_t>(o, 0, previewScrollMaximum(area, canvas)));
}

PreviewPoint CenterCanvas(PreviewPoint origin, PreviewPoint point, PreviewSize canvas, PreviewSize area) {
  return {centerAxis(origin.x, point.x, canvas.width, area.width),
          centerAxis(origin.y, point.y, canvas.height, area.height)};
}

PreviewPoint clampOrigin(PreviewPoint origin, PreviewSize canvas, PreviewSize area) {
  return {std::clamp(origin.x, 0, previewScrollMaximum(area.width, canvas.width)),
          std::clamp(origin.y, 0, previewScrollMaximum(area.height, canvas.height))};
}

PreviewSize windowSizeForCanvas(PreviewSize canvas) {
  return {canvas.width + kPreviewCanvasLeft + kPreviewScrollBarThickness,
          canvas.height + kPreviewTopBarTop + kPreviewTopBarHeight + kPreviewScrollBarThickness};
}

PreviewSize canvasSizeForWindow(PreviewSize window) {
  // A window smaller than the bars gives a canvas side of 0, not a negative one.
  return {std::max(0, window.width - kPreviewCanvasLeft - kPreviewScrollBarThickness),
          std::max(0, window.height - kPreviewTopBarTop - kPreviewTopBarHeight - kPreviewScrollBarThickness)};
}

}  // namespace torvek
