/*
 * Computes the pixel rectangles of the BTD window's controls from a BTDLayoutInput.
 * btdWindowLayout places the left column from listWidthLeft and the right column from rightWidth
 * (or autoRightAreaWidth), calling dragCheckRects for the check box. The middle overview then gets
 * the room left between them, sized by overviewCanvasSize. Every rectangle passes through rect,
 * which clamps width and height at 0. The splitter-drag and font-size functions keep no state and
 * stand apart from the layout.
 */
#include "btd/BTDWindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace torvek {
namespace {

// Sizes the layout never changes (the controls as the window creates them).
constexpr int32_t kTriangleLeft = 5, kTriangleWidth = 18, kTriangleHeight = 20;
constexpr int32_t kPreviewLabelLeft = 30, kPreviewLabelHeight = 20;
constexpr int32_t kPreviewCanvasHeight = 180;
constexpr int32_t kSliderWidth = 10, kSliderHeight = 30;
constexpr int32_t kOverviewTop = 10;
constexpr int32_t kMapSizeTextHeight = 20;
constexpr int32_t kListBoxVLTop = 20;
constexpr int32_t kSmallGroupHeight = 45;
constexpr int32_t kCaptionStrip = 19;
constexpr int32_t kEditFieldHeight = 22;
constexpr int32_t kCheckBoxWidth = 17, kCheckLabelWidth = 84, kCheckHeight = 16;
constexpr int32_t kCheckRowGap = 2;  // between the check box's own row and the VL list
constexpr int32_t kHelpCanvasWidth = 18;
constexpr int32_t kProblemIconSize = 20;

// Computing in 64 bits and clamping to 0..INT32_MAX means a window smaller than the fixed sizes
// gives 0 rather than a negative size, and a large value cannot wrap.
int32_t nonNegative(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

// Left and top are only cast, so they may be negative; only width and height are clamped.
PixelRect rect(int64_t left, int64_t top, int64_t width, int64_t height) {
  return PixelRect{static_cast<int32_t>(left), static_cast<int32_t>(top), nonNegative(width), nonNegative(height)};
}

// A small group box with its one-line edit field.
void placeSmallGroup(PixelRect& group, PixelRect& field, int64_t left, int64_t top, int32_t width) {
  group = rect(left, top, width, kSmallGroupHeight);
  // The field sits 5 in from each side and below the 19-pixel caption strip: a group at top 100,
  // 195 wide, gets a field at top 119, 185 wide, 22 high.
  field = rect(left + 5, top + kCaptionStrip, int64_t{width} - 10, kEditFieldHeight);
}

}  // namespace

int32_t autoRightAreaWidth(int32_t windowWidth) {
  if (windowWidth >= 900) return 396;
  if (windowWidth <= 630) return 195;
  // A window 700 wide gives 700 / 3 + 5 = 238; one 631 wide gives 215.
  return windowWidth / 3 + 5;
}

PictureSize overviewCanvasSize(PictureSize picture, PictureSize available, int32_t megaX, int32_t megaY) {
  // Any side of 0 or less, in the picture or in the room, gives 0 by 0.
  if (picture.width <= 0 || picture.height <= 0 || available.width <= 0 || available.height <= 0) return {};
  int64_t w = picture.width;
  int64_t h = picture.height;
  // Scales by the width ratio first, then by the height ratio if the height still does not fit:
  // 800 by 600 into 400 by 200 gives 400 by 300 first, then r = 3 and 267 by 200.
  if (w > available.width || h > available.height) {
    double r = static_cast<double>(picture.width) / available.width;
    w = std::llround(picture.width / r);
    h = std::llround(picture.height / r);
    if (h > available.height) {
      r = static_cast<double>(picture.height) / available.height;
      w = std::llround(picture.width / r);
      h = std::llround(picture.height / r);
    }
  }
  // Whole mega tiles, so that every tile of the grid is a whole number of
  // pixels; with no size known there is no grid to fit.
  if (megaX > 0) w = w / megaX * megaX;
  // Continuing the example, a width of 267 with megaX 40 becomes 240, and a height of 200 with
  // megaY 30 becomes 180.
  if (megaY > 0) h = h / megaY * megaY;
  return PictureSize{nonNegative(w), nonNegative(h)};
}

BTDLayout btdWindowLayout(const BTDLayoutInput& in) {
  BTDLayout out;
  const int64_t W = in.windowWidth;
  const int64_t H = in.windowHeight;

  // Left column: the list down to the triangle strip, the preview below it
  // (out of view while the triangle is closed).
  const int32_t listWidth = nonNegative(in.listWidthLeft);
  // With H 420 the list is 400 high with the preview closed and 220 with it open.
  const int64_t listHeight = H - kTriangleHeight - (in.previewOpen ? kPreviewCanvasHeight : 0);
  out.listBoxMainLeft = rect(0, 0, listWidth, listHeight);
  // Uses the clamped height, so the strip never starts above the window's top even when the window
  // is shorter than the strip.
  const int64_t stripTop = out.listBoxMainLeft.height;
  out.disclosureTrianglePreviewLeft = rect(kTriangleLeft, stripTop, kTriangleWidth, kTriangleHeight);
  out.staticTextPreviewLeft = rect(kPreviewLabelLeft, stripTop, int64_t{listWidth} - kPreviewLabelLeft,
                                   kPreviewLabelHeight);
  // With the preview closed this canvas starts at H and lies below the window.
  out.canvasPreviewLeft = rect(0, stripTop + kTriangleHeight, listWidth, kPreviewCanvasHeight);
  out.lineLeft = rect(listWidth, 0, 0, H);

  // Centres the splitters on the backdrop picture's height: H 420 and a 30-pixel picture give a
  // top of 195.
  const int64_t sliderTop = (H - in.splitterPictureHeight) / 2;
  out.sliderLeft = rect(int64_t{listWidth} + 5, sliderTop, kSliderWidth, kSliderHeight);

  // Right column.
  const int32_t rightWidth = in.rightWidth > 0 ? in.rightWidth : autoRightAreaWidth(in.windowWidth);
  // The right column ends 5 pixels from the right edge: W 640 and width 185 put it at 450.
  const int64_t groupLeft = W - rightWidth - 5;
  // The three small groups take 3 × 50 = 150 pixels; the VL group gets half of what remains, 135
  // for H 420.
  const int64_t vlHeight = (H - 3 * (kSmallGroupHeight + 5)) / 2;
  const int64_t vlListLeft = groupLeft + 5;
  const int64_t vlListWidth = int64_t{rightWidth} - 10;
  // 0 when the caption's width is not known, which dragCheckRects treats as a caption that leaves
  // the top row free.
  const int64_t captionRight = in.vlCaptionWidth > 0 ? groupLeft + in.vlCaptionWidth : 0;
  const DragCheckRects check =
      dragCheckRects(in.windowWidth, static_cast<int32_t>(captionRight), static_cast<int32_t>(vlListLeft + vlListWidth));
  out.canvas1DraggingEnabled = check.box;
  out.canvas2DraggingEnabled = check.label;
  // The list keeps its height under a check box on a row of its own (a
  // shorter one hid the markers of its pop-up columns under its scroll
  // bar): the VL group grows by the row, and the briefings give way.
  const int64_t checkRow = check.ownRow ? int64_t{check.box.top} + kCheckHeight + kCheckRowGap - kListBoxVLTop : 0;
  // When the check box has its own row it starts at top 20, so the row adds 20 + 16 + 2 − 20 = 18
  // pixels to the group.
  out.groupBoxVL = rect(groupLeft, 0, rightWidth, vlHeight + checkRow);
  // The list moves down by the same row but keeps vlHeight − 26 as its height.
  out.listBoxVL = rect(vlListLeft, kListBoxVLTop + checkRow, vlListWidth, vlHeight - 26);

  // Measured from the VL group's clamped height, so the groups below follow the extra check row.
  const int64_t versionTop = int64_t{out.groupBoxVL.height} + 5;
  placeSmallGroup(out.groupBoxVersionNumber, out.editFieldVersionNumber, groupLeft, versionTop, rightWidth);
  const int64_t indexTop = versionTop + kSmallGroupHeight + 5;
  placeSmallGroup(out.groupBoxIndexNumber, out.editFieldIndexNumber, groupLeft, indexTop, rightWidth);
  // The icon sits 25 pixels in from the right edge and 6 above the group's top, straddling its top
  // edge.
  out.canvasProblemIndexNumber =
      rect(groupLeft + rightWidth - 25, indexTop - 6, kProblemIconSize, kProblemIconSize);
  const int64_t mapNameTop = indexTop + kSmallGroupHeight + 5;
  placeSmallGroup(out.groupBoxMapName, out.editFieldMapName, groupLeft, mapNameTop, rightWidth);

  const int64_t briefTop = mapNameTop + kSmallGroupHeight + 5;
  out.groupBoxBriefings = rect(groupLeft, briefTop, rightWidth, H - briefTop - 5);
  // 24 pixels go to the caption strip and gaps; the two fields share the rest: a group 125 high
  // gives fields 50 high.
  const int64_t fieldHeight = (int64_t{out.groupBoxBriefings.height} - 24) / 2;
  const int64_t fieldLeft = groupLeft + 5 + kHelpCanvasWidth;
  const int64_t fieldWidth = int64_t{rightWidth} - 10 - kHelpCanvasWidth;
  out.editFieldBriefAllied = rect(fieldLeft, briefTop + kCaptionStrip, fieldWidth, fieldHeight);
  out.editFieldBriefAxis =
      rect(fieldLeft, out.editFieldBriefAllied.top + int64_t{out.editFieldBriefAllied.height} + 3, fieldWidth,
           fieldHeight);
  // Each help canvas fills the 18-pixel strip left of its field, with the field's top and height.
  out.canvasHelpTextAllied = rect(fieldLeft - kHelpCanvasWidth, out.editFieldBriefAllied.top, kHelpCanvasWidth,
                                  out.editFieldBriefAllied.height);
  out.canvasHelpTextAxis = rect(fieldLeft - kHelpCanvasWidth, out.editFieldBriefAxis.top, kHelpCanvasWidth,
                                out.editFieldBriefAxis.height);
  out.canvasProblemBriefingText =
      rect(groupLeft + rightWidth - 25, briefTop - 6, kProblemIconSize, kProblemIconSize);

  // Middle column: from the left splitter to 20 pixels left of the right
  // column, which leaves the right splitter its place.
  const int64_t overviewLeft = int64_t{out.sliderLeft.left} + kSliderWidth;
  // With W 640, a list 180 wide and width 185: the overview starts at 195 and gets 640 − 20 − 195
  // − 185 − 5 = 235, ending 20 pixels left of the right column at 450.
  const int64_t availableWidth = W - 2 * kOverviewTop - overviewLeft - rightWidth - 5;
  // For H 420 this leaves 420 − 20 − 10 − 2 = 388.
  const int64_t availableHeight = H - kMapSizeTextHeight - kOverviewTop - 2;
  const PictureSize available{nonNegative(availableWidth), nonNegative(availableHeight)};
  const PictureSize canvas = overviewCanvasSize(in.picture, available, in.megaX, in.megaY);
  out.canvasOVM = rect(overviewLeft, kOverviewTop, canvas.width, canvas.height);
  out.staticTextMapSize = rect(overviewLeft, H - kMapSizeTextHeight, availableWidth, kMapSizeTextHeight);

  // The right splitter sits 10 pixels left of the right column.
  out.sliderRight = rect(groupLeft - 10, sliderTop, kSliderWidth, kSliderHeight);
  return out;
}

DragCheckRects dragCheckRects(int32_t windowWidth, int32_t captionRight, int32_t listRight) {
  constexpr int32_t kCaptionGap = 4;
  const auto at = [](int64_t boxLeft, int64_t top, bool ownRow) {
    return DragCheckRects{rect(boxLeft, top, kCheckBoxWidth, kCheckHeight),
                          rect(boxLeft + kCheckBoxWidth - 1, top, kCheckLabelWidth, kCheckHeight), ownRow};
  };
  // The box starts 100 pixels left of the right edge and the label ends at it: W 640 gives a box
  // at 540 and a label from 556 to 640.
  const int64_t topLeft = int64_t{windowWidth} - kCheckLabelWidth - kCheckBoxWidth + 1;
  // A caption ending at 536 or further left fits before the box at 540.
  if (captionRight <= 0 || int64_t{captionRight} + kCaptionGap <= topLeft) return at(topLeft, 0, false);
  // On its own row the pair ends at the list's right edge instead of the window's.
  return at(int64_t{listRight} - kCheckLabelWidth - kCheckBoxWidth + 1, kListBoxVLTop, true);
}

std::vector<std::pair<const char*, PixelRect>> BTDLayout::byControlName() const {
  return {
      {"ListBoxMainLeft", listBoxMainLeft},
      {"DisclosureTrianglePreviewLeft", disclosureTrianglePreviewLeft},
      {"StaticTextPreviewLeft", staticTextPreviewLeft},
      {"CanvasPreviewLeft", canvasPreviewLeft},
      {"LineLeft", lineLeft},
      {"CanvasHorizontalSliderMainListLeft", sliderLeft},
      {"CanvasOVM", canvasOVM},
      {"StaticTextMapSize", staticTextMapSize},
      {"CanvasHorizontalSliderMainListRight", sliderRight},
      {"GroupBoxVL", groupBoxVL},
      {"ListBoxVL", listBoxVL},
      {"Canvas1DraggingEnabled", canvas1DraggingEnabled},
      {"Canvas2DraggingEnabled", canvas2DraggingEnabled},
      {"GroupBoxVersionNumber", groupBoxVersionNumber},
      {"EditFieldVersionNumber", editFieldVersionNumber},
      {"GroupBoxIndexNumber", groupBoxIndexNumber},
      {"EditFieldIndexNumber", editFieldIndexNumber},
      {"CanvasProblemIndexNumber", canvasProblemIndexNumber},
      {"GroupBoxMapName", groupBoxMapName},
      {"EditFieldMapName", editFieldMapName},
      {"GroupBoxBriefings", groupBoxBriefings},
      {"EditFieldBriefAllied", editFieldBriefAllied},
      {"EditFieldBriefAxis", editFieldBriefAxis},
      {"CanvasHelpTextAllied", canvasHelpTextAllied},
      {"CanvasHelpTextAxis", canvasHelpTextAxis},
      {"CanvasProblemBriefingText", canvasProblemBriefingText},
  };
}

std::optional<int32_t> leftSplitterDragWidth(int32_t listWidth, int32_t dx) {
  const int64_t width = int64_t{listWidth} + dx;
  // A list 180 wide dragged by −85 would be 95, so nothing comes back.
  if (width <= 100) return std::nullopt;
  return nonNegative(width);
}

std::optional<int32_t> rightSplitterDragWidth(int32_t groupWidth, int32_t splitterLeft, int32_t dx,
                                              int32_t windowWidth) {
  // The check uses the group width, the result the splitter's position: window 640, splitter at
  // 440, dx −20 gives 640 − (440 − 20 + 15) = 205, the same as 185 − (−20).
  if (int64_t{groupWidth} - dx <= 150) return std::nullopt;
  // The new width puts the right column 10 pixels right of the moved
  // splitter's left edge.
  return nonNegative(int64_t{windowWidth} - (int64_t{splitterLeft} + dx + 15));
}

int32_t boundFontSize(int32_t size) { return std::clamp(size, kMinFontSize, kMaxFontSize); }

// A list size of 9 gives 7, raised to 8.
int32_t previewLabelFontSize(int32_t listSize) { return std::max(boundFontSize(listSize) - 2, 8); }

int32_t vlListShownFontSize(int32_t storedSize) { return std::max(boundFontSize(storedSize), 8); }

// Bounded before and after the subtraction: 600 gives 498, and 2 gives 0, raised to 1.
int32_t vlFontSizeOfRightSize(int32_t rightSize) { return boundFontSize(boundFontSize(rightSize) - 2); }

int32_t fontSizePopupRow(int32_t size) {
  // The row is the index in this list: 14 gives row 5, and 13 gives −1.
  static constexpr int32_t kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 24};
  for (int32_t row = 0; row < 9; ++row) {
    if (kSizes[row] == size) return row;
  }
  return -1;
}

}  // namespace torvek
