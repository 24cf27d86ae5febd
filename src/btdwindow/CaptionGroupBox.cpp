/*
 * Each press goes first to onMouseDown with whole box-relative coordinates. A true result accepts
 * the press; otherwise the press reaches QGroupBox as usual.
 */
#include "btdwindow/CaptionGroupBox.h"

#include <QMouseEvent>

namespace torvek {

CaptionGroupBox::CaptionGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void CaptionGroupBox::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (onMouseDown && onMouseDown(p.x(), p.y())) {
    event->accept();
    return;
  }
  QGroupBox::mousePressEvent(event);
}

}  // namespace torvek
