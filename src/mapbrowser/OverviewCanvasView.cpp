/*
 * Drives the overview canvas and the map-size label from the open document. Canvas callbacks pass
 * the mouse to OverviewCanvasState, which decides highlights, grabs and edits. This class then
 * repaints the cells involved and hands dialog and menu requests to the host. The document and
 * VL-list listeners are registered once, whichever control is attached first; they repaint the
 * canvas and refresh the size text. Paint scales the overview picture to the canvas when the size
 * changes, then draws each dirty rectangle in layers.
 */
#include "mapbrowser/OverviewCanvasView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "btd/BTDDocument.h"
#include "btd/BTDFieldRules.h"
#include "btd/OverviewMarks.h"
#include "core/Settings.h"
#include "files/RegularFile.h"
#include "mapbrowser/MapBrowserHost.h"
#include "mapbrowser/MapPictures.h"
#include "pictures/MapPicture.h"
#include "pictures/ui/ScaledPictures.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/PopupMenu.h"

namespace torvek {

namespace {

QRect qRect(const OverviewRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// Compares the line's bounding box with area, using QRect's inclusive right() and bottom(). A line
// is drawn in each rectangle its box touches.
bool lineMeets(const OverviewLine& line, const QRect& area) {
  return std::max(line.x1, line.x2) >= area.left() && std::min(line.x1, line.x2) <= area.right() &&
         std::max(line.y1, line.y2) >= area.top() && std::min(line.y1, line.y2) <= area.bottom();
}

// Font of the entry labels: the drawing context's default at the label size.
QFont labelFont() { return platform::fontFor("System", kEntryLabelTextSize); }

}  // namespace

OverviewCanvasView::OverviewCanvasView(MapBrowserHost& host) : host_(host) {
  const QFontMetrics metrics(labelFont());
  // Both label texts are measured and the wider one sets the horizontal reach: a 30-pixel label
  // gives reachX_ = 15 + 2 = 17.
  const int widest = std::max(metrics.horizontalAdvance(QString::fromUtf8(entryLabelText(-3).data())),
                              metrics.horizontalAdvance(QString::fromUtf8(entryLabelText(-4).data())));
  // The shadow lies one pixel right of and below the text.
  reachX_ = widest / 2 + 2;
  reachY_ = metrics.descent() + 2;
}

// An id of 0 means listenToDocument never registered that listener, so there is nothing to remove.
OverviewCanvasView::~OverviewCanvasView() {
  detach();
  if (documentListener_) host_.document().removeListener(documentListener_);
  if (vlsListener_) host_.document().vls().removeListener(vlsListener_);
}

void OverviewCanvasView::listenToDocument() {
  // Both attach calls come here, and this guard keeps the listeners from being added twice.
  if (documentListener_) return;
  BTDDocument& doc = host_.document();
  documentListener_ = doc.addListener([this](BTDDocumentEvent event) {
    switch (event) {
      // Replaced drops the old BTD's state, then falls through to Map, so a new BTD also gets a
      // full repaint and fresh size text.
      case BTDDocumentEvent::Replaced:
        // The frame and help tag of the last BTD's VLs go with them.
        state_.forgetBTD();
        showHelpTag();
        [[fallthrough]];
      case BTDDocumentEvent::Map:
        repaint();
        SetTextMapSize();
        break;
      // A map value change only alters the size line, not the canvas.
      case BTDDocumentEvent::MapValue:
        SetTextMapSize();
        break;
      default:
        break;
    }
  });
  vlsListener_ = doc.vls().addListener([this](const ListBoxChange& change) {
    using K = ListBoxChange::Kind;
    // The canvas's own drag repaints just the cells it touched.
    if (dragging_) return;
    // Structural changes to the VL list repaint the whole canvas; any other kind is ignored.
    switch (change.kind) {
      case K::CellChanged:
      case K::RowsChanged:
      case K::RowsInserted:
      case K::RowsRemoved:
      case K::RowMoved:
      case K::Reset:
        repaint();
        break;
      default:
        break;
    }
  });
}

void OverviewCanvasView::attach(platform::Canvas& canvas) {
  // Detaching first clears the callbacks of any earlier canvas, so only one canvas calls into this
  // object.
  detach();
  canvas_ = &canvas;
  listenToDocument();
  // The callbacks capture this and reach the canvas through canvas_, so detach must clear them
  // before this object goes.
  canvas.onPaint = [this](platform::Graphics& g) { paint(g, canvas_->paintRegion()); };
  canvas.onMouseMove = [this](int x, int y) { mouseMove(x, y); };
  canvas.onMouseExit = [this] { mouseExit(); };
  canvas.onMouseDown = [this](int x, int y) { return mouseDown(x, y, canvas_->isContextualClick()); };
  canvas.onMouseDrag = [this](int x, int y) { mouseDrag(x, y); };
  canvas.onMouseUp = [this](int, int) { mouseUp(); };
  canvas.update();
}

void OverviewCanvasView::attachMapSizeText(QLabel& label) {
  mapSizeText_ = &label;
  listenToDocument();
  // The label is filled at once instead of waiting for the next document event.
  SetTextMapSize();
}

void OverviewCanvasView::detach() {
  if (!canvas_) return;
  canvas_->onPaint = nullptr;
  canvas_->onMouseMove = nullptr;
  canvas_->onMouseExit = nullptr;
  canvas_->onMouseDown = nullptr;
  canvas_->onMouseDrag = nullptr;
  canvas_->onMouseUp = nullptr;
  canvas_ = nullptr;
}

OverviewGeometry OverviewCanvasView::geometry() const {
  const BTDMapState& map = host_.document().map();
  // Without a canvas the size is 0 by 0, which makes paint draw nothing.
  if (!canvas_) return {0, 0, map.megaX, map.megaY};
  return {canvas_->width(), canvas_->height(), map.megaX, map.megaY};
}

// --- Picture and text -------------------------------------------------------------------------

void OverviewCanvasView::loadPicture() {
  const std::string& path = host_.document().map().overviewPath;
  platform::PicturePtr picture;
  // A map without an overview has none, and no message says so.
  if (!path.empty() && readableRegularFile(path)) picture = LoadCCMapGraphicsFile(path, kMapTypeCC3, ".OVM");
  setPicture(std::move(picture));
}

void OverviewCanvasView::setPicture(platform::PicturePtr picture) {
  original_ = std::move(picture);
  // Dropping the scaled copy makes the next paint scale the new original, even when that original
  // is null.
  normalized_ = nullptr;
  repaint();
}

void OverviewCanvasView::SetTextMapSize() {
  if (!mapSizeText_) return;
  const BTDDocument& doc = host_.document();
  mapSizeText_->setText(QString::fromStdString(doc.mapSizeText()));
  const std::string& dataFile = doc.map().dataFileName;
  // Without a data file name the help tag takes its general form.
  mapSizeText_->setToolTip(
      QString::fromStdString(dataFile.empty() ? mapSizeHelpTag() : mapSizeHelpTag(dataFile)));
}

// --- What the window asks ------------------------------------------------------------------------

void OverviewCanvasView::StoreBackVL(const std::optional<VictoryLocationClass>& vl, int32_t row) {
  // Each check message the document returns is shown in turn, then the canvas is repainted.
  for (const std::string& message : host_.document().StoreBackVL(vl, row)) host_.showMessage(message);
  repaint();
}

void OverviewCanvasView::editVLAtContextPoint() {
  // The old highlight is read before the state changes, so both the cell left and the cell now
  // framed are repainted.
  const OverviewCell before = state_.highlighted();
  const OverviewPress press = state_.editVLAt(host_.document(), geometry(), state_.contextX(), state_.contextY());
  repaintCell(before);
  repaintCell(state_.highlighted());
  showHelpTag();
  // The dialog opens last because openVLDialog returns only after it closes; the repaints and help
  // tag are already done.
  if (press.kind == OverviewPress::Kind::EditVL) host_.openVLDialog(press.record, press.row);
}

void OverviewCanvasView::showTileOfRow(int32_t row) {
  const auto tile = host_.document().tileOfRow(row);
  // A row with no tile on the map changes nothing.
  if (!tile) return;
  const OverviewCell before = state_.highlighted();
  state_.setHighlighted({tile->first, tile->second});
  state_.clearHelpTag();
  showHelpTag();
  repaintCell(before);
  repaintCell(state_.highlighted());
}

void OverviewCanvasView::releaseGrab() { state_.releaseGrab(host_.document()); }

void OverviewCanvasView::repaint() {
  if (canvas_) canvas_->update();
}

void OverviewCanvasView::repaintCell(OverviewCell cell) {
  if (!canvas_) return;
  // A cell for which overviewCellArea gives no area is not repainted.
  if (const auto area = overviewCellArea(geometry(), cell, reachX_, reachY_)) canvas_->update(qRect(*area));
}

void OverviewCanvasView::showHelpTag() {
  if (canvas_) canvas_->setToolTip(QString::fromStdString(state_.helpTag()));
}

// --- Mouse ------------------------------------------------------------------------------------------

void OverviewCanvasView::mouseMove(int32_t x, int32_t y) {
  const OverviewCell before = state_.highlighted();
  const bool changed = state_.mouseMove(host_.document(), geometry(), x, y);
  // The help tag is refreshed on every move, even when the highlight stays on the same cell.
  showHelpTag();
  if (!changed) return;
  repaintCell(before);
  repaintCell(state_.highlighted());
}

void OverviewCanvasView::mouseExit() {
  const OverviewCell before = state_.highlighted();
  state_.mouseExit();
  // Only the cell left behind is repainted.
  repaintCell(before);
}

bool OverviewCanvasView::mouseDown(int32_t x, int32_t y, bool contextual) {
  if (contextual) {
    contextMenu(x, y);
    // A contextual click opens the menu and reports the press as not taken.
    return false;
  }
  const OverviewCell before = state_.highlighted();
  const OverviewPress press = state_.mouseDown(host_.document(), geometry(), x, y);
  showHelpTag();
  repaintCell(before);
  repaintCell(state_.highlighted());
  switch (press.kind) {
    case OverviewPress::Kind::NotTaken:
      return false;
    case OverviewPress::Kind::Grabbed:
      return true;
    case OverviewPress::Kind::EditVL:
      host_.openVLDialog(press.record, press.row);
      return true;
  }
  // Reached only for a kind outside the three handled above; such a press counts as taken.
  return true;
}

void OverviewCanvasView::mouseDrag(int32_t x, int32_t y) {
  const OverviewCell before = state_.highlighted();
  // dragging_ is set only around the state's drag step, so the VL listener ignores the edits that
  // step makes. Edits made anywhere else still repaint the whole canvas.
  dragging_ = true;
  const OverviewDragStep step = state_.mouseDrag(host_.document(), geometry(), x, y);
  dragging_ = false;
  // A negative row returns before the help tag or any cell is touched.
  if (step.row < 0) return;
  showHelpTag();
  if (!step.repaint) return;
  repaintCell(before);
  // Besides the previous highlight, the step's from cell and its new cell are repainted.
  repaintCell(step.from);
  repaintCell(step.cell);
}

void OverviewCanvasView::mouseUp() { state_.mouseUp(host_.document()); }

void OverviewCanvasView::contextMenu(int32_t x, int32_t y) {
  BTDDocument& doc = host_.document();
  const OverviewGeometry geo = geometry();
  const OverviewCell before = state_.highlighted();
  // The items come from captions taken off the window's menu bar, so a chosen text is one of the
  // dispatcher's command keys.
  const std::vector<std::string> items = state_.contextMenu(doc, geo, x, y, overviewMenuCaptions(host_.menuBar()));
  showHelpTag();
  repaintCell(before);
  repaintCell(state_.highlighted());
  platform::PopupMenu menu;
  for (const std::string& item : items) menu.addItem(item);
  const std::optional<std::string> chosen = menu.popUp();
  if (!chosen) return;
  // The cell is worked out with the geometry taken at the click, not after the menu closes.
  const OverviewCell cell = state_.contextCell(geo);
  host_.runCommand(*chosen, BTDCommandContext{state_.contextVLRow(), cell.x, cell.y});
  // The whole canvas is repainted because the command may have changed any VL.
  repaint();
}

// --- Painting ------------------------------------------------------------------------------------------

void OverviewCanvasView::paint(platform::Graphics& g, const QRegion& region) {
  const OverviewGeometry geo = geometry();
  // A canvas of zero size, or no canvas at all, paints nothing.
  if (geo.width <= 0 || geo.height <= 0) return;
  // The scaled picture is kept from paint to paint while the canvas keeps
  // its size.
  if (!normalized_ || normalized_->width() != geo.width || normalized_->height() != geo.height) {
    normalized_ = CreateOVMfromPicture(original_, geo.width, geo.height);
  }
  // Without a scaled picture nothing is drawn, not even the grid or the marks.
  if (!normalized_) return;
  const QRect whole(0, 0, geo.width, geo.height);
  // An empty region means the whole canvas; otherwise it is clipped to the picture's bounds.
  const QRegion area = region.isEmpty() ? QRegion(whole) : region.intersected(whole);
  // What every rectangle draws is worked out once per paint.
  const OverviewColors colors = overviewColorsOf(appSettings());
  const std::vector<OverviewLine> lines = overviewGridLines(geo);
  const std::vector<VLMark> marks = overviewMarks(host_.document().vls(), geo, colors);
  for (const QRect& rect : area) paintArea(g, rect, geo, colors, lines, marks);
}

// One rectangle of the canvas: picture, grid, marks and labels, frame, in
// that order, each drawn over what came before.
void OverviewCanvasView::paintArea(platform::Graphics& g, const QRect& area, const OverviewGeometry& geo,
                                   const OverviewColors& colors, const std::vector<OverviewLine>& lines,
                                   const std::vector<VLMark>& marks) {
  QPainter& p = g.painter();
  p.save();
  // Each layer stays inside this rectangle, and the restore below undoes the clip for the next
  // rectangle.
  p.setClipRect(area, Qt::IntersectClip);
  // Only this rectangle's part of the scaled picture is copied.
  p.drawImage(area.topLeft(), normalized_->drawable(), area);

  g.setPenSize(1);
  g.setForeColor(colors.grid.rgb());
  for (const OverviewLine& line : lines) {
    if (lineMeets(line, area)) g.drawLine(line.x1, line.y1, line.x2, line.y2);
  }

  g.setTextFont("System");
  g.setTextSize(kEntryLabelTextSize);
  g.setBold(false);
  for (const VLMark& mark : marks) {
    const auto reach = overviewCellArea(geo, mark.cell, reachX_, reachY_);
    // Marks are tested by their reach, the cell plus the label's overhang, not by the cell alone.
    // A label that spills into this rectangle from a neighbouring cell is still drawn.
    if (!reach || !qRect(*reach).intersects(area)) continue;
    g.setForeColor(mark.color.rgb());
    g.fillRect(mark.rect.left, mark.rect.top, mark.rect.width, mark.rect.height);
    if (mark.label.empty()) continue;
    const std::string label(mark.label);
    // The shadow goes first, one pixel to the right on its own baseline, and the text is drawn
    // over it.
    const int32_t left = mark.labelPlacement.textLeft(g.stringWidth(label));
    g.setForeColor(kEntryLabelShadow.rgb());
    g.drawString(label, left + 1, mark.labelPlacement.shadowBaseline);
    g.setForeColor(kEntryLabelText.rgb());
    g.drawString(label, left, mark.labelPlacement.textBaseline);
  }

  if (const auto frame = highlightFrame(geo, state_.highlighted())) {
    g.setForeColor(colors.cursor.rgb());
    g.setPenSize(kHighlightPenSize);
    g.drawRect(frame->left, frame->top, frame->width, frame->height);
    // The pen goes back to 1 so the next rectangle's grid lines keep their width.
    g.setPenSize(1);
  }
  p.restore();
}

}  // namespace torvek
