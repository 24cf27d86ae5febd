#pragma once
// The overview canvas (CanvasOVM) and the map-size line under it
// (StaticTextMapSize) on the framework's controls. The canvas shows the
// map's overview picture scaled to the canvas, the mega-tile grid, a mark per
// VL of the open BTD, the labels of entry VLs and the frame of the
// highlighted cell; it forwards the mouse to OverviewCanvasState, opens the
// VL dialog and the contextual menu through the window, and repaints only
// the cells a change touches, so a drag stays quick on a large overview.
// Changes of the VLs from elsewhere (the VL list, commands, undo) repaint
// the whole canvas.

#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <vector>

#include "btd/VictoryLocationClass.h"
#include "btd/OverviewCanvas.h"
#include "btd/OverviewGeometry.h"
#include "btd/OverviewMarks.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace torvek {

class MapBrowserHost;
namespace platform {
class Graphics;
}  // namespace platform

class OverviewCanvasView {
 public:
  // The host's document must outlive this object, which listens to it.
  explicit OverviewCanvasView(MapBrowserHost& host);
  ~OverviewCanvasView();
  OverviewCanvasView(const OverviewCanvasView&) = delete;
  OverviewCanvasView& operator=(const OverviewCanvasView&) = delete;

  // Paints canvas and takes its mouse events.
  void attach(platform::Canvas& canvas);
  // Keeps label's text (SetTextMapSize) and help tag with the document.
  void attachMapSizeText(QLabel& label);
  void detach();

  OverviewCanvasState& state() { return state_; }
  // The canvas's size and the map's, as the geometry reads them.
  OverviewGeometry geometry() const;

  // thisWindowOVMoriginal: the map's overview picture, or none.
  const platform::PicturePtr& picture() const { return original_; }
  // The picture of the document's map (its ".OVM" file; none when the map
  // has no readable one); the scaled copy is made again at the next paint.
  void loadPicture();
  void setPicture(platform::PicturePtr picture);

  // --- What the window asks ------------------------------------------------------------
  // The VL dialog's Save (a record) or Delete (none) for row: the
  // document's StoreBackVL, its check messages shown, the canvas repainted.
  void StoreBackVL(const std::optional<VictoryLocationClass>& vl, int32_t row);
  // "Edit this VL": the VL dialog for the cell of the last contextual click.
  void editVLAtContextPoint();
  // A click on row of the VL list frames the VL's cell when it lies on the
  // map (ListBoxVL_CellClick).
  void showTileOfRow(int32_t row);
  // The list mode changed: nothing stays grabbed.
  void releaseGrab();
  // The whole canvas anew.
  void repaint();
  // SetTextMapSize.
  void SetTextMapSize();

  // --- The canvas's events (public for the tests and the benchmark) ------------------------
  void paint(platform::Graphics& g, const QRegion& region);
  void mouseMove(int32_t x, int32_t y);
  void mouseExit();
  // False for a contextual click (the menu is shown instead) and for a
  // press the canvas does not take.
  bool mouseDown(int32_t x, int32_t y, bool contextual);
  void mouseDrag(int32_t x, int32_t y);
  void mouseUp();
  void contextMenu(int32_t x, int32_t y);

 private:
  void repaintCell(OverviewCell cell);
  void showHelpTag();
  void listenToDocument();
  void paintArea(platform::Graphics& g, const QRect& area, const OverviewGeometry& geometry,
                 const OverviewColors& colors, const std::vector<OverviewLine>& lines,
                 const std::vector<VLMark>& marks);

  MapBrowserHost& host_;
  OverviewCanvasState state_;
  // The controls may go before this object (their window closes first).
  QPointer<platform::Canvas> canvas_;
  QPointer<QLabel> mapSizeText_;
  platform::PicturePtr original_;
  platform::PicturePtr normalized_;
  // How far a cell's drawing reaches past the cell: half an entry label's
  // width, and its descent below the cell.
  int32_t reachX_ = 0;
  int32_t reachY_ = 0;
  bool dragging_ = false;  // the canvas's own drag step edits the VLs
  int documentListener_ = 0;
  int vlsListener_ = 0;
};

}  // namespace torvek
