/*
 * Turns the help window's measures into sizes and places through plain integer arithmetic,
 * clamping results that would go negative to 0. The font size helpers keep every size within
 * kHelpFontSizeMin..kHelpFontSizeMax, and helpResizeRules lists which controls follow the window's
 * width and height.
 */
#include "help/HelpGeometry.h"

#include <algorithm>

namespace torvek {

int32_t boundHelpFontSize(int32_t size) { return std::clamp(size, kHelpFontSizeMin, kHelpFontSizeMax); }

// For example, size 30 and delta -3 first bound to 24 and then step to 21; with size 24 and delta
// INT32_MAX, the sum is done in 64 bits and clamps to 24 instead of overflowing.
int32_t stepHelpFontSize(int32_t size, int32_t delta) {
  // Widened first, so no delta can wrap around.
  return boundHelpFontSize(static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{boundHelpFontSize(size)} + delta, kHelpFontSizeMin, kHelpFontSizeMax)));
}

int32_t helpTopicListWidth(const HelpTopicListMeasures& m) {
  int32_t widest = 0;
  for (int32_t w : m.nameWidths) widest = std::max(widest, w);
  const int32_t frame = std::max(0, m.frame);
  // The list's inside is its height less both frames: with frame 2 and listHeight 300 the inside
  // is 296, so rows 320 high add the scroll bar. A negative frame or scroll bar counts as 0.
  const bool scrolls = m.allRowsHeight > m.listHeight - 2 * frame;
  return std::max(kHelpTopicListWidth, widest + 2 * frame + (scrolls ? std::max(0, m.scrollBar) : 0));
}

// The top of 4 also serves as the gap after the list. For example, listLeft 8, listWidth 180 and a
// 600 x 400 window give left 192, width 404 and height 392.
HelpRect helpPageRect(int32_t listLeft, int32_t listWidth, int32_t windowWidth, int32_t windowHeight) {
  HelpRect r;
  r.top = 4;
  r.left = listLeft + listWidth + r.top;
  r.width = std::max(0, windowWidth - r.left - 4);
  r.height = std::max(0, windowHeight - 2 * r.top);
  return r;
}

// For example, listLeft 8, listWidth 180, window 600 and less 10 give 600 - 228 - 10 = 362.
int32_t helpTextWidth(int32_t listLeft, int32_t listWidth, int32_t windowWidth, int32_t less) {
  return std::max(0, windowWidth - (listLeft + listWidth + kHelpTextMargin) - less);
}

int32_t helpTextHeight(int32_t windowHeight, int32_t less) { return std::max(0, windowHeight - less); }

// StaticTextToolGDGExtract has two rules: elements 0..1 follow the plain text width, and element 2
// sits beside the pictures with its own width and height.
const std::vector<HelpResizeRule>& helpResizeRules() {
  static const std::vector<HelpResizeRule> rules = {
      {"StaticTextGeneral", 0, 1, 0, -1},
      {"StaticTextBTD", 0, 3, 0, -1},
      // The texts beside the sample buttons start 76 further right.
      {"StaticTextSMButtons", 0, 10, 76, -1},
      {"StaticTextSM", 0, 3, 0, -1},
      {"StaticTextSR", 0, 4, 0, -1},
      {"StaticTextPre", 0, 2, 0, -1},
      {"StaticTextFileFormatsGeneral", 0, 0, 0, -1},
      {"StaticTextToolGDGExtract", 0, 1, 0, -1},
      // Beside the pictures, which grow with the window's height.
      {"StaticTextToolGDGExtract", 2, 2, 340, 250},
      {"CanvasToolGDGExtract", 0, 0, -1, 250},
      {"StaticTextToolGDGResult", 0, 0, 360, 55},
      {"CanvasToolGDGResult", 0, 0, -1, 55},
      {"StaticTextInternalTools", 0, 0, 0, -1},
      {"StaticTextToolGDGRepack", 0, 1, 0, -1},
      {"EditFieldFileASCII", -1, -1, 0, 55},
      {"EditFieldFilePIX", -1, -1, 0, 55},
      {"EditFieldFileGDG", -1, -1, 0, 55},
      {"EditFieldFileBTDbinary", -1, -1, 0, 55},
      {"EditFieldFileBTDascii", -1, -1, 0, 55},
      {"EditFieldFileTGA", -1, -1, 0, 55},
  };
  return rules;
}

}  // namespace torvek
