/*
 * Tests composePreviewLayers and its helpers, which turn a focused list, its column layout, a
 * PreviewLook and the view switches into an ordered list of layers to draw. Each test builds a
 * list with makeList, wraps it in a PreviewSceneRequest through request(), adjusts the switches,
 * look or view, and compares describe()'s one-line-per-layer text with the expected lines. The
 * ColumnLookup helpers read the same eleven-column map row three ways: as rectangles, as centre
 * points, and as arrows with end columns. previewLabelText and previewRowBox are also checked on
 * their own, for a row's label text and its box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ListBoxTestSupport.h"
#include "previewlogic/PreviewScene.h"

using namespace torvek;
using test::makeList;

namespace {

// The map list's columns in its "Gadget-Rects" mode: number, name, centre
// X/Y, X, Y, W, H, old number, GDG name, GDG offset.
ColumnLookup mapRects() {
  // The gadget position columns are the same X and Y as the rectangle. endIndex and endName are -1
  // because a map row has no second end.
  return {.x = 4, .y = 5, .w = 6, .h = 7, .gdgX = 4, .gdgY = 5, .gdgName = 9, .gdgOffset = 10,
          .index = 0, .name = 1, .endIndex = -1, .endName = -1, .style = XYListStyle::Rectangles};
}

// This reads the same row as a point at its centre X/Y in columns 2 and 3, while gdgX and gdgY
// still point at columns 4 and 5.
ColumnLookup mapCentres() {
  ColumnLookup c = mapRects();
  c.x = 2;
  c.y = 3;
  c.style = XYListStyle::Points;
  return c;
}

// Arrow rows use columns 2 and 3 for the end map's number and name, so their labels join both
// ends.
ColumnLookup arrows() {
  ColumnLookup c = mapRects();
  c.endIndex = 2;
  c.endName = 3;
  return c;
}

// The look comes from Settings after InitProperties, so the colours and sizes in the expected
// lines are the defaults.
PreviewLook look() {
  Settings s;
  s.InitProperties();
  return PreviewLook::fromSettings(s);
}

// The request stores only a pointer to the list, so the list must outlive the request and every
// compose call made with it.
PreviewSceneRequest request(const ListBoxData& list, ColumnLookup columns) {
  PreviewSceneRequest r;
  r.list = &list;
  r.columns = columns;
  r.look = look();
  return r;
}

// One line per layer: "backdrop", "image 0 at 4,5", "outline 4,5 6x7 FF0A0A",
// "label 'text' at 6,25 wrap 6 bold".
std::vector<std::string> describe(const std::vector<PreviewLayer>& layers) {
  std::vector<std::string> out;
  // Seven bytes hold six hex digits and the terminator; snprintf truncates anything wider.
  char color[8];
  for (const PreviewLayer& l : layers) {
    std::snprintf(color, sizeof color, "%06X", l.color);
    const std::string at = std::to_string(l.x) + "," + std::to_string(l.y);
    switch (l.kind) {
      case PreviewLayerKind::Backdrop: out.push_back("backdrop"); break;
      case PreviewLayerKind::GadgetImage: out.push_back("image " + std::to_string(l.row) + " at " + at); break;
      case PreviewLayerKind::Outline:
        out.push_back("outline " + at + " " + std::to_string(l.w) + "x" + std::to_string(l.h) + " " + color);
        break;
      case PreviewLayerKind::Label:
        out.push_back("label '" + l.text + "' at " + at + " wrap " + std::to_string(l.w) + (l.bold ? " bold" : ""));
        break;
    }
  }
  return out;
}

// Map A fills X 10, Y 20, W 30, H 40 and the GDG offset column. Map B has box 50,60 5x6 and an
// empty offset.
const std::string kMapA = "1|Arnhem|0|0|10|20|30|40|||2Ah";
const std::string kMapB = "2|Oosterbeek|0|0|50|60|5|6|||";

}  // namespace

TEST(PreviewScene, LayersRunBackdropThenImagesThenOutlineAndLabelRowByRow) {
  // Row 1 is selected, so it gets extra frames and a bold label.
  auto list = makeList(11, {kMapA, kMapB}, {1});
  PreviewSceneRequest r = request(*list, mapRects());
  r.switches.images = true;
  r.gadgetFileLoaded = true;
  // Images for all rows come first, then an outline and label per row. The selected row's frames
  // grow by one pixel on each side: 50,60 5x6, then 49,59 7x8, and so on to 47,57 11x12. A label
  // sits at x+2, y+20 and wraps at the box width: 10+2, 20+20 gives 12,40.
  EXPECT_EQ(describe(composePreviewLayers(r)), (std::vector<std::string>{
                                                   "backdrop",
                                                   "image 0 at 10,20",
                                                   "image 1 at 50,60",
                                                   "outline 10,20 30x40 FF0A0A",
                                                   "label '1:  Arnhem' at 12,40 wrap 30",
                                                   "outline 50,60 5x6 C80A14",
                                                   "outline 49,59 7x8 FFFF02",
                                                   "outline 48,58 9x10 C8C802",
                                                   "outline 47,57 11x12 000000",
                                                   "label '2:  Oosterbeek' at 52,80 wrap 5 bold",
                                               }));
}

TEST(PreviewScene, SwitchesDecideOutlinesLabelsAndImages) {
  auto list = makeList(11, {kMapA, kMapB}, {1});
  PreviewSceneRequest r = request(*list, mapRects());
  r.switches = {.rectangles = false, .images = true, .names = false, .blackLikeWhite = false};
  // No gadget file: no images. Rectangles off: only the selected row's frames.
  EXPECT_EQ(describe(composePreviewLayers(r)),
            (std::vector<std::string>{"backdrop", "outline 50,60 5x6 C80A14", "outline 49,59 7x8 FFFF02",
                                      "outline 48,58 9x10 C8C802", "outline 47,57 11x12 000000"}));
  r.list = nullptr;  // no focused list: nothing, not even the backdrop
  EXPECT_TRUE(composePreviewLayers(r).empty());
  // An empty list still draws the backdrop.
  auto empty = makeList(11, {});
  r.list = empty.get();
  EXPECT_EQ(describe(composePreviewLayers(r)), (std::vector<std::string>{"backdrop"}));
}

TEST(PreviewScene, LabelTexts) {
  struct Case {
    std::string row;
    ColumnLookup columns;
    std::string label;
  };
  // Number and name are joined by a colon and two spaces only when both are present. Arrows join
  // start and end with "  ->  " and keep every separator even when the names are empty.
  const Case cases[] = {
      {"7|Arnhem", mapRects(), "7:  Arnhem"},
      {"7|", mapRects(), "7"},
      {"|Arnhem", mapRects(), "Arnhem"},
      {"|", mapRects(), ""},
      {"3|Arnhem|4|Nijmegen", arrows(), "3  ->  4:  Arnhem  ->  Nijmegen"},
      {"3||4|", arrows(), "3  ->  4:    ->  "},
  };
  for (const Case& c : cases) {
    auto list = makeList(11, {c.row});
    EXPECT_EQ(previewLabelText(*list, 0, c.columns), c.label) << c.row;
  }
  // The start-screen gadget list has no index column: no labels at all.
  auto gadgets = makeList(6, {"Label|10|10|50|20|x"});
  // index -1 means there is no number column, and then no label is drawn at all, even though a
  // name column exists.
  ColumnLookup g{.x = 1, .y = 2, .w = 3, .h = 4, .index = -1, .name = 0, .style = XYListStyle::Rectangles};
  EXPECT_EQ(describe(composePreviewLayers(request(*gadgets, g))),
            (std::vector<std::string>{"backdrop", "outline 10,10 50x20 FF0A0A"}));
}

TEST(PreviewScene, PointListsDrawFixedBoxesNumberedByTheSetting) {
  auto list = makeList(11, {"1|A|100|200|10|20|300|400", "2|B|5|6"});
  PreviewSceneRequest r = request(*list, mapCentres());
  // Points take their box size from the look, not from the W and H cells: row 0 holds 300 and 400
  // there but is drawn 8x9.
  r.look.coordWidth = 8;
  r.look.coordHeight = 9;
  r.switches.names = false;  // plays no part for points
  // coordNumbering labels each point with its position in the list (0, 1), not with its number
  // cell. Turning it off removes the labels even with the names switch on.
  r.look.coordNumbering = true;
  EXPECT_EQ(describe(composePreviewLayers(r)),
            (std::vector<std::string>{"backdrop", "outline 100,200 8x9 FF0A0A", "label '0' at 102,220 wrap 8",
                                      "outline 5,6 8x9 FF0A0A", "label '1' at 7,26 wrap 8"}));
  r.look.coordNumbering = false;
  r.switches.names = true;
  EXPECT_EQ(describe(composePreviewLayers(r)),
            (std::vector<std::string>{"backdrop", "outline 100,200 8x9 FF0A0A", "outline 5,6 8x9 FF0A0A"}));
}

TEST(PreviewScene, CellsWithoutANumberOrBelowZeroDrawAtZero) {
  auto list = makeList(11, {"1|A|0|0|abc|-3|-5|x"});
  // "abc" and "x" are not numbers, and -3 and -5 are below zero, so X, Y, W and H all become 0.
  EXPECT_EQ(previewRowBox(*list, 0, mapRects(), look()), (PreviewRowBox{0, 0, 0, 0}));
}

TEST(PreviewScene, ImagesGoToRectangleListsAndTheMapListOnlyUpToRow250) {
  // There are 252 rows, numbered 0 to 251. Images stop after row 250, so the layers are the
  // backdrop plus 251 images.
  std::vector<std::string> rows(252, kMapA);
  auto list = makeList(11, rows);
  PreviewSceneRequest r = request(*list, mapCentres());
  r.switches = {.rectangles = false, .images = true, .names = false};
  r.gadgetFileLoaded = true;
  r.listIsMapList = true;
  const auto layers = composePreviewLayers(r);
  ASSERT_EQ(layers.size(), 252u);  // the backdrop and rows 0 to 250
  EXPECT_EQ(layers.back().row, 250);
  // The centre columns hold 0, so an x of 10 shows the image was placed from the gdgX column.
  EXPECT_EQ(layers.back().x, 10);  // from the gadget columns, not the centre
  // Another list of points (the red circles) has no offset column.
  ColumnLookup circles = mapCentres();
  // With no offset column and not the map list, this point list gets no images, and rectangles are
  // off, so only the backdrop is left.
  circles.gdgOffset = -1;
  r.columns = circles;
  r.listIsMapList = false;
  EXPECT_EQ(composePreviewLayers(r).size(), 1u);
}

TEST(PreviewScene, LayersOutsideTheViewAreLeftOut) {
  auto list = makeList(11, {"1|Far|0|0|2000|2000|30|40", "2|Near|0|0|100|100|30|40", "3|Above|0|0|100|0|30|40"});
  PreviewSceneRequest r = request(*list, mapRects());
  // The view covers 80 to 179 across and 90 to 189 down. Far's outline and label are left out.
  // Near's are both kept. Above's outline is left out, but its label at 102,20 is kept.
  r.viewOrigin = {80, 90};
  r.viewSize = {100, 100};
  r.labelLineHeight = 14;
  EXPECT_EQ(describe(composePreviewLayers(r)),
            (std::vector<std::string>{"backdrop", "outline 100,100 30x40 FF0A0A", "label '2:  Near' at 102,120 wrap 30",
                                      "label '3:  Above' at 102,20 wrap 30"}));
}
