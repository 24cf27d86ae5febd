#pragma once
// Where the BTD window's controls go, as plain arithmetic: the three columns
// for a window size, the overview canvas fitted to its picture in whole mega
// tiles, the splitter drags, and the bounds of the window's text sizes. The
// window applies the rectangles to its controls; nothing here knows a widget.
//
// All positions are window coordinates in whole pixels, also for controls
// inside a group box. No width or height comes out negative.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "pictures/PictureScaling.h"

namespace torvek {

struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const PixelRect&) const = default;
};

// What one layout pass needs.
struct BTDLayoutInput {
  int32_t windowWidth = 640;      // content width W
  int32_t windowHeight = 420;     // content height H
  int32_t listWidthLeft = 180;    // width of the installation list
  bool previewOpen = false;       // the preview triangle is open
  // Width of the right column: above 0 that width (the stored width at open,
  // the dragged width after a right-splitter drag); 0 or less the automatic
  // width for the window width (every resize).
  int32_t rightWidth = 185;
  PictureSize picture;              // the overview picture; 0 by 0 for none
  int32_t megaX = 0;              // map size in mega tiles; 0 when unknown
  int32_t megaY = 0;
  int32_t splitterPictureHeight = 30;  // height of the splitters' backdrop picture
  // From the VL group's left edge to the end of its caption text, as the
  // window measures it in its font; 0 when not known.
  int32_t vlCaptionWidth = 0;
};

// One rectangle per control that the layout places; lineLeft is the vertical
// border line (left = its x, height = its length).
struct BTDLayout {
  PixelRect listBoxMainLeft, disclosureTrianglePreviewLeft, staticTextPreviewLeft, canvasPreviewLeft, lineLeft;
  PixelRect sliderLeft, canvasOVM, staticTextMapSize, sliderRight;
  PixelRect groupBoxVL, listBoxVL, canvas1DraggingEnabled, canvas2DraggingEnabled;
  PixelRect groupBoxVersionNumber, editFieldVersionNumber;
  PixelRect groupBoxIndexNumber, editFieldIndexNumber, canvasProblemIndexNumber;
  PixelRect groupBoxMapName, editFieldMapName;
  PixelRect groupBoxBriefings, editFieldBriefAllied, editFieldBriefAxis, canvasHelpTextAllied, canvasHelpTextAxis,
      canvasProblemBriefingText;

  // Every rectangle with its control's name (the border line as "LineLeft").
  std::vector<std::pair<const char*, PixelRect>> byControlName() const;
};

BTDLayout btdWindowLayout(const BTDLayoutInput& input);

// The "Drag enabled" check box and its label (the box 17 wide, the label 84
// wide, overlapping by one pixel): at the top right of the window, over the
// VL group's top edge, where the group's caption and its count (ending at
// window x captionRight; 0 when not known) end 4 pixels before the box.
// Where the caption reaches further, they stand on a row of their own under
// the caption strip, flush with the right edge of the VL list (listRight),
// and the list starts below that row, as high as ever, in a VL group taller
// by the row: they are never cut off by the window's edge, and never cover
// the caption.
struct DragCheckRects {
  PixelRect box, label;
  bool ownRow = false;
};
DragCheckRects dragCheckRects(int32_t windowWidth, int32_t captionRight, int32_t listRight);

// The right column's automatic width: 195 up to a window 630 wide, 396 from
// 900 on, W div 3 + 5 between.
int32_t autoRightAreaWidth(int32_t windowWidth);

// The overview canvas's size: the picture at its own size when it fits into
// available, else the largest size of its aspect ratio that fits (sizes
// rounded to whole pixels), then cut down to whole mega tiles. 0 by 0 when
// there is no picture or no room; a mega count of 0 or less (size unknown)
// leaves that side uncut.
PictureSize overviewCanvasSize(PictureSize picture, PictureSize available, int32_t megaX, int32_t megaY);

// The installation list's width after a drag of the left splitter by dx
// pixels; nothing when it would be 100 pixels or narrower.
std::optional<int32_t> leftSplitterDragWidth(int32_t listWidth, int32_t dx);

// The right column's width after a drag of the right splitter (now at
// splitterLeft) by dx pixels in a window windowWidth wide; nothing when it
// would be 150 pixels or narrower.
std::optional<int32_t> rightSplitterDragWidth(int32_t groupWidth, int32_t splitterLeft, int32_t dx,
                                              int32_t windowWidth);

// --- Text sizes ---

inline constexpr int32_t kMinFontSize = 1;
inline constexpr int32_t kMaxFontSize = 500;

// A text size as it may be stored and shown: at least 1, at most 500.
int32_t boundFontSize(int32_t size);
// Installation-list size (bounded) -> size of its "Preview" label: 2 less,
// at least 8.
int32_t previewLabelFontSize(int32_t listSize);
// The VL list shows its stored size, at least 8.
int32_t vlListShownFontSize(int32_t storedSize);
// The VL list's size that follows a right-area size (2 less, bounded).
int32_t vlFontSizeOfRightSize(int32_t rightSize);
// The row of a preferences font-size pop-up ("8pt" ... "24pt") showing size;
// -1 for a size it does not list.
int32_t fontSizePopupRow(int32_t size);

}  // namespace torvek
