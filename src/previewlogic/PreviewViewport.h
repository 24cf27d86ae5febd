#pragma once
// The gadget preview's view of its backdrop area, as plain arithmetic: the
// window's fixed layout sizes, the scroll bars' ranges, centring the view on
// a point, and the window size that gives the canvas a wanted size.
//
// The backdrop area is the pixel area the scroll bars range over (the
// backdrop picture's size, or a size set by command). The view origin is the
// backdrop point shown at the canvas's top-left corner; it always equals the
// two scroll bars' values and lies between 0 and their maxima.

#include <cstdint>

#include "gadgets/GadgetColumns.h"

namespace torvek {

struct PreviewSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PreviewSize&, const PreviewSize&) = default;
};

struct PreviewPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const PreviewPoint&, const PreviewPoint&) = default;
};

// The preview window's layout: the top bar along the top, the canvas below
// it, a scroll bar right of and below the canvas.
inline constexpr int32_t kPreviewTopBarTop = 0;
inline constexpr int32_t kPreviewTopBarHeight = 34;
inline constexpr int32_t kPreviewCanvasLeft = 0;
inline constexpr int32_t kPreviewCanvasTop = kPreviewTopBarTop + kPreviewTopBarHeight;
inline constexpr int32_t kPreviewScrollBarThickness = 16;
// The area a preview has without a backdrop picture: the gadget lists'
// default backdrop area.
inline constexpr PreviewSize kPreviewDefaultArea{kDefaultBackdropArea.width, kDefaultBackdropArea.height};
inline constexpr int32_t kPreviewMinWindowSide = 64;
inline constexpr int32_t kPreviewMaxWindowSide = 32000;

// A scroll bar's maximum: how far the area reaches beyond the canvas, 0
// when the canvas shows all of it.
int32_t previewScrollMaximum(int32_t area, int32_t canvas);

// The origin on one axis after centring on point: a point outside the view
// (left of origin, or right of origin + canvas) is put in the middle of the
// canvas; then the origin is kept within 0 and the scroll maximum (0 when
// the area is no larger than the canvas).
int32_t centerAxis(int32_t origin, int32_t point, int32_t canvas, int32_t area);
// Both axes: the origin that shows point (backdrop coordinates).
PreviewPoint CenterCanvas(PreviewPoint origin, PreviewPoint point, PreviewSize canvas, PreviewSize area);

// The origin kept within the scroll range after the canvas or the area
// changed size (a scroll bar lowers its value to a lowered maximum).
PreviewPoint clampOrigin(PreviewPoint origin, PreviewSize canvas, PreviewSize area);

// The window size whose canvas is canvas, and back.
PreviewSize windowSizeForCanvas(PreviewSize canvas);
PreviewSize canvasSizeForWindow(PreviewSize window);

}  // namespace torvek
