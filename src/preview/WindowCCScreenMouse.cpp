// Picking rows with the mouse, moving them by dragging and with the arrow
// keys, and the pointer's backdrop coordinates in the top bar.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <cstdlib>

#include "core/ListBoxData.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Keyboard.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewMoves.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

bool WindowCCScreen::canvasMouseDown(int x, int y) {
  dragOutPending_ = false;
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  ListBoxData* list = focusedListData();
  if (!owner || !list) return false;
  const int32_t row = previewHitRow(*list, owner->columnLookups(), {x + origin_.x, y + origin_.y});
  if (row >= 0) {
    if (list->ListIndex() >= 0 && platform::shiftKeyDown() &&
        list->selectionType() == ListBoxData::SelectionType::Multiple) {
      list->setSelected(row, true);
    } else {
      list->setListIndex(row);
    }
  } else {
    // Beside every row: the backdrop can be dragged out of the window once
    // the pointer moves with the button held.
    dragOutPending_ = owner->canvasBackdrop() != nullptr;
    list->setListIndex(-1);
  }
  gMouseDownX_ = x;
  gMouseDownY_ = y;
  return true;
}

void WindowCCScreen::canvasMouseDrag(int x, int y) {
  if (dragOutPending_) {
    if (std::abs(x - gMouseDownX_) + std::abs(y - gMouseDownY_) < QApplication::startDragDistance()) return;
    dragOutPending_ = false;
    PreviewOwner* owner = thisWindowCallingStratMapWindow();
    if (platform::PicturePtr backdrop = owner ? owner->canvasBackdrop() : nullptr)
      canvas()->dragPictureOut(*backdrop, 0, 0, backdrop->width(), backdrop->height());
    return;
  }
  // A movement along either axis moves the rows.
  if (x == gMouseDownX_ && y == gMouseDownY_) return;
  ListBoxData* list = focusedListData();
  if (!list || list->SelCount() == 0) return;
  const int32_t dx = x - gMouseDownX_;
  const int32_t dy = y - gMouseDownY_;
  gMouseDownX_ = x;
  gMouseDownY_ = y;
  moveSelection(dx, dy);
}

bool WindowCCScreen::moveSelection(double dx, double dy) {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  ListBoxData* list = focusedListData();
  if (!owner || !list) return false;
  const ColumnLookup columns = owner->columnLookups();
  if (!moveSelectedRows(*list, columns.x, columns.y, dx, dy, area_)) return false;
  // A moved row is a change of the document like an edited cell.
  owner->stratMapDocument().MarkChanged(true);
  RePaintCanvas();
  return true;
}

void WindowCCScreen::canvasMouseMove(int x, int y) {
  platform::control<QLabel>(this, "StaticTextX")->setText(QStringLiteral("X=%1").arg(origin_.x + x));
  platform::control<QLabel>(this, "StaticTextY")->setText(QStringLiteral("Y=%1").arg(origin_.y + y));
}

bool WindowCCScreen::eventKeyDown(QKeyEvent* event) {
  const int key = event->key();
  // The arrows held now, as the key state reports them, and the one this
  // event brings (its press may not be noted yet).
  PreviewArrowKeys keys;
  keys.left = key == Qt::Key_Left || platform::keyDown(0x7B);
  keys.right = key == Qt::Key_Right || platform::keyDown(0x7C);
  keys.down = key == Qt::Key_Down || platform::keyDown(0x7D);
  keys.up = key == Qt::Key_Up || platform::keyDown(0x7E);
  const PreviewPoint step = previewArrowStep(keys);
  if ((step.x == 0 && step.y == 0) || !thisWindowCallingStratMapWindow()) return false;
  if (ListBoxData* list = focusedListData(); list && list->SelCount() > 0) moveSelection(step.x, step.y);
  return true;
}

}  // namespace torvek
