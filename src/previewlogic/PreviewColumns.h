#pragma once
// Which columns of the focused StratMap list the gadget preview reads, as
// its owner answers them: the row's position and size, where its gadget
// image goes and which cell caches it, the label's cells, and how rows are
// drawn. -1 means the list has no such column. The owner (the StratMap
// window) knows the nine list layouts; the preview only asks.

#include <cstdint>

namespace torvek {

enum class PreviewListStyle : int32_t {
  None = -1,       // no focused list
  Rectangles = 0,  // each row a rectangle from its X, Y, W and H cells
  Points = 1,      // each row a fixed-size box at its X/Y point
};

struct PreviewColumns {
  int32_t x = -1;
  int32_t y = -1;
  int32_t w = -1;
  int32_t h = -1;
  int32_t gdgX = -1;       // the gadget image's left edge
  int32_t gdgY = -1;       // and top edge
  int32_t gdgName = -1;
  int32_t gdgOffset = -1;  // the offset text whose tag caches the gadget image
  int32_t index = -1;      // the label's number
  int32_t name = -1;       // and name
  int32_t endIndex = -1;   // an arrow's end map number
  int32_t endName = -1;    // and name
  PreviewListStyle style = PreviewListStyle::None;

  // The list's rows have arrow ends (both end columns).
  bool hasArrowEnds() const { return endIndex >= 0 && endName >= 0; }

  friend bool operator==(const PreviewColumns&, const PreviewColumns&) = default;
};

}  // namespace torvek
