#pragma once
// What the gadget preview draws, as a plain list of layers in drawing order,
// computed from the focused list's cells, the owner's show switches and the
// settings. The window only carries the layers out (backdrop picture, gadget
// pictures, frames and text), so the order and the texts are tested without
// a display.
//
// Order, from the bottom: the backdrop; the gadget images of rows 0 to 250
// in row order; then row by row, in list order, the row's outline (four
// nested ones when it is selected) and its label. A later row's outline and
// label lie over an earlier row's label; every outline lies over every image.
//
// All coordinates are backdrop pixels; the window takes the view origin off.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ListBoxData.h"
#include "core/Settings.h"
#include "gadgets/GadgetColumns.h"
#include "previewlogic/PreviewViewport.h"

namespace torvek {

// Rows from this one on never get a gadget image on the preview.
inline constexpr int32_t kPreviewLastImageRow = 250;
// The label's baseline lies this far below the row's top, 2 pixels right of
// its left edge.
inline constexpr int32_t kPreviewLabelDx = 2;
inline constexpr int32_t kPreviewLabelBaseline = 20;

// The owner's four show switches.
struct PreviewSwitches {
  bool rectangles = true;        // outlines of unselected rows
  bool images = false;           // gadget images
  bool names = true;             // index-and-name labels (rectangle lists)
  bool blackLikeWhite = false;   // gadget images decoded with black transparent too
  friend bool operator==(const PreviewSwitches&, const PreviewSwitches&) = default;
};

// Colours (0xRRGGBB) and box settings, read afresh for every repaint.
struct PreviewLook {
  uint32_t rectColor = 0;
  std::array<uint32_t, 4> highColors{};  // innermost first
  uint32_t textInactiveColor = 0;
  uint32_t textActiveColor = 0;
  int32_t coordWidth = 12;
  int32_t coordHeight = 12;
  bool coordNumbering = false;

  static PreviewLook fromSettings(const Settings& s);
};

// A cell of the list read as a whole number: 0 for no number or for a
// column the list does not have (-1).
int32_t previewCellInt(const ListBoxData& list, int32_t row, int32_t column);

// A row's rectangle: from its X, Y, W and H cells, or the fixed box at its
// X/Y point for a list of points. Cells read as numbers (0 for no number);
// negative values become 0.
struct PreviewRowBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  friend bool operator==(const PreviewRowBox&, const PreviewRowBox&) = default;
};
PreviewRowBox previewRowBox(const ListBoxData& list, int32_t row, const ColumnLookup& columns,
                            const PreviewLook& look);

// The label of a row of a rectangle list: the index cell, then ":  " only
// when both parts are there, then the name cell. An arrow adds its end to
// each part: index "  ->  " end index, name "  ->  " end name.
std::string joinIndexAndName(const std::string& index, const std::string& name);
std::string previewLabelText(const ListBoxData& list, int32_t row, const ColumnLookup& columns);

enum class PreviewLayerKind : uint8_t { Backdrop, GadgetImage, Outline, Label };

struct PreviewLayer {
  PreviewLayerKind kind = PreviewLayerKind::Backdrop;
  int32_t row = -1;
  // GadgetImage: the image's top-left corner. Outline: the frame. Label:
  // the first baseline's start and the wrap width in w.
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  uint32_t color = 0;
  bool bold = false;
  std::string text{};
};

struct PreviewSceneRequest {
  const ListBoxData* list = nullptr;  // the focused list; none: nothing at all is drawn
  ColumnLookup columns;
  bool listIsMapList = false;    // the map list gets images in both of its modes
  PreviewSwitches switches;
  bool gadgetFileLoaded = false;  // a ScrnGadg.gdg with at least one entry
  PreviewLook look;
  // The part of the area the canvas shows: outlines and labels wholly
  // outside it are left out. A view of size 0 leaves nothing out.
  PreviewPoint viewOrigin;
  PreviewSize viewSize;
  // The labels' line spacing, to tell where a wrapped label can reach.
  int32_t labelLineHeight = 0;
};

std::vector<PreviewLayer> composePreviewLayers(const PreviewSceneRequest& request);

}  // namespace torvek
