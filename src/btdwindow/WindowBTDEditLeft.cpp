// The left side (installation list and map preview) and the overview canvas.
// The map browser's controllers attach here: attachInstallationList() and
// attachOverviewCanvas() are the two attachment points; until a controller
// takes a control over, these give it what loading and editing a BTD need:
// the list's selection, double click and contextual menu; the overview's
// picture, grid, VL marks and framed tile, the VL dialog on a click (editing
// mode), dragging a VL (drag-reorder mode) and the contextual menu.

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "btd/BTDListRules.h"
#include "btdwindow/WindowBTDEdit.h"
#include "btdwindow/WindowVLEdit.h"
#include "core/Settings.h"
#include "mapview/MapFolder.h"
#include "mapview/OverviewGeometry.h"
#include "mapview/OverviewMarks.h"
#include "mapview/ui/MapPictures.h"
#include "mapview/ui/ScaledPictures.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"

namespace torvek {
namespace {

constexpr int32_t kMapTypeCC3 = 3;  // little-endian map pictures of CC3 and later

OverviewGeometry geometryOf(const platform::Canvas& canvas, const BTDMapState& map) {
  return OverviewGeometry{canvas.width(), canvas.height(), map.megaX, map.megaY};
}

}  // namespace

// --- Installation list -------------------------------------------------------------------

void WindowBTDEdit::attachInstallationList() {
  auto* list = platform::control<ListBox>(this, "ListBoxMainLeft");
  list->Change = [this] {
    if (previewOpen()) showPreviewOfSelectedMap();
  };
  list->DoubleClick = [this] {
    if (installations_->DoubleClickCurrentRow()) loadSelectedMap();
  };
  list->ConstructContextualMenu = [this](QMenu& base, int32_t, int32_t) {
    for (const std::string& item : installations_->contextMenuItems(mainLeftMenuCaptions(bar())))
      base.addAction(QString::fromStdString(item));
    return true;
  };
  list->ContextualMenuAction = [this](QAction* hit) {
    if (!hit) return false;
    runCommandText(hit->text().toStdString());
    return true;
  };
}

void WindowBTDEdit::showPreviewOfSelectedMap() {
  auto* preview = platform::control<platform::Canvas>(this, "CanvasPreviewLeft");
  const auto map = installations_->mapOfRow(installations_->data().ListIndex());
  if (map) {
    LoadMMM(*preview, map->folder, map->mapName);
  } else {
    preview->setBackdrop(nullptr);
  }
}

// The pictures of the map just loaded: its overview (the canvas is laid out
// for it) and, while the preview is open, its preview.
void WindowBTDEdit::showMapPictures() {
  const BTDMapState& map = doc_->map();
  // A map without an overview picture is no fault: it shows none, quietly.
  const std::string path = mapFilePathIgnoringCase(map.folder, map.name, kMapOverviewExt);
  std::error_code ec;
  ovm_ = std::filesystem::is_regular_file(path, ec) ? LoadCCMapGraphicsFile(path, kMapTypeCC3, kMapOverviewExt)
                                                    : nullptr;
  ovmScaled_.reset();
  layOut(rightWidth_);
  if (previewOpen()) showPreviewOfSelectedMap();
}

// --- Overview canvas ----------------------------------------------------------------------

void WindowBTDEdit::attachOverviewCanvas() {
  auto* canvas = platform::control<platform::Canvas>(this, "CanvasOVM");
  canvas->onPaint = [this](platform::Graphics& g) { paintOverview(g); };
  canvas->onMouseDown = [this](int x, int y) { return overviewMouseDown(x, y); };
  canvas->onMouseDrag = [this](int x, int y) { overviewMouseDrag(x, y); };
  canvas->onMouseUp = [this](int, int) { grabbedRow_ = -1; };
}

void WindowBTDEdit::repaintOverview() { platform::control<platform::Canvas>(this, "CanvasOVM")->update(); }

void WindowBTDEdit::paintOverview(platform::Graphics& g) {
  const OverviewGeometry geometry{g.width(), g.height(), doc_->map().megaX, doc_->map().megaY};
  if (ovm_ && g.width() > 0 && g.height() > 0) {
    // The picture is scaled once per canvas size.
    if (!ovmScaled_ || ovmScaled_->width() != g.width() || ovmScaled_->height() != g.height())
      ovmScaled_ = CreateOVMfromPicture(ovm_, g.width(), g.height());
    if (ovmScaled_) g.drawPicture(*ovmScaled_, 0, 0);
  }
  const Settings& s = appSettings();
  const OverviewColors colors = overviewColorsOf(s);
  g.setPenSize(1);
  g.setForeColor(colors.grid.rgb());
  for (const OverviewLine& line : overviewGridLines(geometry)) g.drawLine(line.x1, line.y1, line.x2, line.y2);
  for (const VLMark& mark : overviewMarks(doc_->vls(), geometry, colors)) {
    g.setForeColor(mark.color.rgb());
    g.fillRect(mark.rect.left, mark.rect.top, mark.rect.width, mark.rect.height);
  }
  if (const auto frame = highlightFrame(geometry, OverviewCell{frame_.first, frame_.second})) {
    g.setForeColor(colors.cursor.rgb());
    g.setPenSize(kHighlightPenSize);
    g.drawRect(frame->left, frame->top, frame->width, frame->height);
  }
}

bool WindowBTDEdit::overviewMouseDown(int32_t x, int32_t y) {
  auto* canvas = platform::control<platform::Canvas>(this, "CanvasOVM");
  if (canvas->isContextualClick()) {
    showOverviewContextMenu(x, y);
    return false;
  }
  const OverviewGeometry geometry = geometryOf(*canvas, doc_->map());
  const OverviewCell cell = overviewCellAt(geometry, x, y);
  if (cell.isNone()) return false;
  if (!doc_->dragReorder()) {
    openVLDialog(x, y);
    return false;
  }
  grabbedRow_ = doc_->rowAtMega(cell.x, cell.y).value_or(-1);
  frame_ = {cell.x, cell.y};
  repaintOverview();
  return true;
}

void WindowBTDEdit::overviewMouseDrag(int32_t x, int32_t y) {
  if (grabbedRow_ < 0 || !doc_->dragReorder()) return;
  auto* canvas = platform::control<platform::Canvas>(this, "CanvasOVM");
  const OverviewCell cell = overviewDragCellAt(geometryOf(*canvas, doc_->map()), x, y);
  if (cell.isNone() || std::pair{cell.x, cell.y} == frame_) return;
  doc_->SetMouseMegaFromCanvas(grabbedRow_, cell.x, cell.y);
  frame_ = {cell.x, cell.y};
  repaintOverview();
}

void WindowBTDEdit::showOverviewContextMenu(int32_t x, int32_t y) {
  auto* canvas = platform::control<platform::Canvas>(this, "CanvasOVM");
  const OverviewCell cell = overviewCellAt(geometryOf(*canvas, doc_->map()), x, y);
  contextX_ = x;
  contextY_ = y;
  const auto row = cell.isNone() ? std::nullopt : doc_->rowAtMega(cell.x, cell.y);
  thisCMMVLindex = row.value_or(-1);
  if (row) doc_->vls().setListIndex(*row);
  platform::PopupMenu menu;
  for (const std::string& item : overviewContextMenu(*doc_, bar(), row.has_value())) menu.addItem(item);
  if (const auto chosen = menu.popUp()) runCommandText(*chosen);
  repaintOverview();
}

void WindowBTDEdit::editVLAtContextPoint() { openVLDialog(contextX_, contextY_); }

void WindowBTDEdit::openVLDialog(int32_t x, int32_t y) {
  auto* canvas = platform::control<platform::Canvas>(this, "CanvasOVM");
  const OverviewCell cell = overviewCellAt(geometryOf(*canvas, doc_->map()), x, y);
  if (cell.isNone()) return;
  const int32_t row = doc_->rowAtMega(cell.x, cell.y).value_or(-1);
  if (row >= 0) doc_->vls().setListIndex(row);
  frame_ = {cell.x, cell.y};
  repaintOverview();
  auto* dialog = new WindowVLEdit();
  dialog->stayAbove(this);
  dialog->InitWithVLData(doc_->vlForDialog(row, cell.x, cell.y), row,
                         [this](const std::optional<VictoryLocationClass>& vl, int32_t at) {
                           showMessages(doc_->StoreBackVL(vl, at));
                           if (!vl) doc_->CheckMapValue();
                           repaintOverview();
                         });
  dialog->showModal();
}

}  // namespace torvek
