/*
 * Builds the preview's layer list from a request. A View made from the view origin and size
 * decides which outlines and labels touch the shown part. previewRowBox turns a row's cells into a
 * box clamped at 0. composePreviewLayers adds all gadget images first, then walks the rows once,
 * adding each row's outlines through addOutlines and then its label, so every outline lies over
 * every image.
 */
#include "previewlogic/PreviewScene.h"

#include <algorithm>

#include "core/TextNumbers.h"

namespace torvek {

namespace {

constexpr const char* kArrowJoin = "  ->  ";
constexpr const char* kIndexNameJoin = ":  ";

// The shown part of the backdrop; it culls only when both view sides are positive.
struct View {
  bool culls = false;
  int64_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive

  explicit View(const PreviewSceneRequest& r) {
    culls = r.viewSize.width > 0 && r.viewSize.height > 0;
    left = r.viewOrigin.x;
    top = r.viewOrigin.y;
    right = left + r.viewSize.width;
    bottom = top + r.viewSize.height;
  }
  bool meets(int64_t x, int64_t y, int64_t w, int64_t h) const {
    // Overlap with exclusive far edges: with left 100, a box at x 90 of width 10 ends at 100 and
    // is left out, while width 11 meets the view.
    return !culls || (x < right && y < bottom && x + w > left && y + h > top);
  }
};

// How far below its baseline a label wrapped at any width can reach: one
// line per character at most.
bool labelMeetsView(const View& view, const PreviewLayer& label, int32_t lineHeight) {
  // Without culling, or without a known line height, every label is kept.
  if (!view.culls || lineHeight <= 0) return true;
  // The label can start one line above its baseline and, wrapped one character per line, reach
  // text.size() lines below it: 5 characters at y 200 with line height 16 span 184 to 280.
  const int64_t top = int64_t{label.y} - lineHeight;
  const int64_t bottom = int64_t{label.y} + int64_t{lineHeight} * static_cast<int64_t>(label.text.size());
  return label.x < view.right && top < view.bottom && bottom > view.top;
}

void addOutlines(std::vector<PreviewLayer>& out, int32_t row, const PreviewRowBox& box, bool selected,
                 const PreviewSceneRequest& r, const View& view) {
  if (selected) {
    // Selected rows are tested with their outermost frame, 3 pixels past the box: box 10,10,20,20
    // is tested as 7,7,26,26.
    if (!view.meets(int64_t{box.x} - 3, int64_t{box.y} - 3, int64_t{box.w} + 6, int64_t{box.h} + 6)) return;
    // Frame k lies k pixels outside the box and takes highlight colour k, innermost first.
    for (int32_t k = 0; k < 4; ++k)
      out.push_back({PreviewLayerKind::Outline, row, box.x - k, box.y - k, box.w + 2 * k, box.h + 2 * k,
                     r.look.highColors[static_cast<size_t>(k)], false, {}});
  } else if (r.switches.rectangles && view.meets(box.x, box.y, box.w, box.h)) {
    out.push_back({PreviewLayerKind::Outline, row, box.x, box.y, box.w, box.h, r.look.rectColor, false, {}});
  }
}

}  // namespace

int32_t previewCellInt(const ListBoxData& list, int32_t row, int32_t column) {
  // A missing column (-1) reads as 0 without touching the list.
  return column < 0 ? 0 : textToInt32(list.CellRef(row, column));
}

PreviewLook PreviewLook::fromSettings(const Settings& s) {
  PreviewLook look;
  look.rectColor = s.gSMViewRectColor.rgb();
  look.highColors = {s.gSMViewHigh1Color.rgb(), s.gSMViewHigh2Color.rgb(), s.gSMViewHigh3Color.rgb(),
                     s.gSMViewHigh4Color.rgb()};
  look.textInactiveColor = s.gSMViewTextInactiveColor.rgb();
  look.textActiveColor = s.gSMViewTextActiveColor.rgb();
  look.coordWidth = s.gSMCoordWidth;
  look.coordHeight = s.gSMCoordHeight;
  look.coordNumbering = s.gSMCoordNumbering;
  return look;
}

PreviewRowBox previewRowBox(const ListBoxData& list, int32_t row, const ColumnLookup& columns,
                            const PreviewLook& look) {
  PreviewRowBox box{previewCellInt(list, row, columns.x), previewCellInt(list, row, columns.y), 0, 0};
  if (columns.style == XYListStyle::Points) {
    box.w = look.coordWidth;
    box.h = look.coordHeight;
  } else {
    box.w = previewCellInt(list, row, columns.w);
    box.h = previewCellInt(list, row, columns.h);
  }
  // Negative cells become 0, so a box never starts left of or above the backdrop and never has a
  // negative size.
  box.x = std::max(box.x, 0);
  box.y = std::max(box.y, 0);
  box.w = std::max(box.w, 0);
  box.h = std::max(box.h, 0);
  return box;
}

std::string joinIndexAndName(const std::string& index, const std::string& name) {
  // With either part empty the other is returned alone: "3" and "" give "3", while "3" and "Paris"
  // give "3:  Paris".
  if (index.empty() || name.empty()) return index + name;
  return index + kIndexNameJoin + name;
}

std::string previewLabelText(const ListBoxData& list, int32_t row, const ColumnLookup& columns) {
  std::string index = list.Cell(row, columns.index);
  std::string name = columns.name >= 0 ? list.Cell(row, columns.name) : std::string();
  if (columns.endIndex >= 0 && columns.endName >= 0) {  // an arrow: both ends
    index += kArrowJoin + list.CellRef(row, columns.endIndex);
    name += kArrowJoin + list.CellRef(row, columns.endName);
  }
  return joinIndexAndName(index, name);
}

std::vector<PreviewLayer> composePreviewLayers(const PreviewSceneRequest& r) {
  std::vector<PreviewLayer> out;
  // Without a list not even the backdrop layer is added; an empty list gets only the backdrop.
  if (!r.list) return out;
  const ListBoxData& list = *r.list;
  const View view(r);
  out.push_back({PreviewLayerKind::Backdrop});
  const int32_t n = list.ListCount();
  if (n == 0) return out;

  const bool images = r.switches.images && r.gadgetFileLoaded && r.columns.gdgOffset >= 0 &&
                      (r.columns.style == XYListStyle::Rectangles || r.listIsMapList);
  if (images) {
    // The bound includes row 250, so at most 251 images are added.
    for (int32_t row = 0; row < n && row <= kPreviewLastImageRow; ++row)
      out.push_back({PreviewLayerKind::GadgetImage, row, previewCellInt(list, row, r.columns.gdgX),
                     previewCellInt(list, row, r.columns.gdgY), 0, 0, 0, false, {}});
  }

  for (int32_t row = 0; row < n; ++row) {
    const PreviewRowBox box = previewRowBox(list, row, r.columns, r.look);
    const bool selected = list.Selected(row);
    addOutlines(out, row, box, selected, r, view);

    PreviewLayer label{PreviewLayerKind::Label, row, box.x + kPreviewLabelDx, box.y + kPreviewLabelBaseline,
                       box.w, 0, selected ? r.look.textActiveColor : r.look.textInactiveColor, selected, {}};
    if (r.columns.style == XYListStyle::Points) {
      // A list of points gets its row number as label only with coordinate numbering on; a
      // rectangle list needs an index column and the names switch.
      if (!r.look.coordNumbering) continue;
      label.text = std::to_string(row);
    } else {
      if (r.columns.index < 0 || !r.switches.names) continue;
      label.text = previewLabelText(list, row, r.columns);
    }
    // The view test comes after the text is built, since a label's reach depends on its length.
    if (label.text.empty() || !labelMeetsView(view, label, r.labelLineHeight)) continue;
    out.push_back(std::move(label));
  }
  return out;
}

}  // namespace torvek
