/*
 * A widget that paints a backdrop picture, lets callbacks draw over it, and passes mouse, key and
 * drop events to optional callbacks. The backdrop may be given as a source function, called once
 * when first needed. drawNow paints at once with an extra drawing on top. dragPictureOut starts a
 * copy drag of part of a picture.
 */
#include "platform/Canvas.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/Graphics.h"
#include "platform/MimeFiles.h"

namespace torvek::platform {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

const PicturePtr& Canvas::backdrop() const {
  if (backdropSource_) {
    // The source is cleared before it is called, so a backdrop() call made from inside the source
    // does not call it again.
    const std::function<PicturePtr()> source = std::move(backdropSource_);
    backdropSource_ = nullptr;
    backdrop_ = source();
  }
  return backdrop_;
}

void Canvas::setBackdrop(PicturePtr picture) {
  backdropSource_ = nullptr;
  backdrop_ = std::move(picture);
  update();
}

void Canvas::setBackdropSource(std::function<PicturePtr()> source) {
  backdrop_ = nullptr;
  backdropSource_ = std::move(source);
  update();
}

void Canvas::paintEvent(QPaintEvent* event) {
  // Set only for the length of the paint and empty otherwise.
  paintRegion_ = event->region();
  QPainter painter(this);
  if (const PicturePtr& picture = backdrop()) painter.drawImage(QPoint(0, 0), picture->drawable());
  if (onPaint || drawNow_) {
    Graphics g(painter, width(), height());
    if (onPaint) onPaint(g);
    if (drawNow_) (*drawNow_)(g);
  }
  paintRegion_ = QRegion();
}

void Canvas::drawNow(const std::function<void(Graphics&)>& draw) {
  // Qt draws on widgets only while they paint: paint now, with the extra
  // drawing on top.
  drawNow_ = &draw;
  // repaint paints at once, so the reference to draw is still valid while drawNow_ points at it.
  repaint();
  drawNow_ = nullptr;
}

void Canvas::dragPictureOut(const Picture& picture, int x, int y, int width, int height) {
  const QImage part = picture.image().copy(x, y, width, height);
  if (part.isNull()) return;
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  data->setImageData(part);
  drag->setMimeData(data);
  // The drag image is the part scaled down to fit 128 x 128, keeping its proportions; for example,
  // a 300 x 100 part is bounded to 128 x 100 and scaled to 128 x 43.
  drag->setPixmap(QPixmap::fromImage(part.scaled(part.size().boundedTo(QSize(128, 128)), Qt::KeepAspectRatio)));
  drag->exec(Qt::CopyAction);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  contextual_ = event->button() == Qt::RightButton;
  // Drag and release callbacks run only when onMouseDown returned true for this press.
  tracking_ = onMouseDown ? onMouseDown(p.x(), p.y()) : false;
  event->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A move with any button held goes only to onMouseDrag, even when untracked; onMouseMove never
  // sees it.
  if (event->buttons() != Qt::NoButton) {
    if (tracking_ && onMouseDrag) onMouseDrag(p.x(), p.y());
  } else if (onMouseMove) {
    onMouseMove(p.x(), p.y());
  }
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (tracking_ && onMouseUp) onMouseUp(p.x(), p.y());
  tracking_ = false;
  contextual_ = false;
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a press like the first.
  mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  if (onDoubleClick) onDoubleClick(p.x(), p.y());
}

void Canvas::enterEvent(QEnterEvent*) {
  if (onMouseEnter) onMouseEnter();
}

void Canvas::leaveEvent(QEvent*) {
  if (onMouseExit) onMouseExit();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  if (onKeyDown && onKeyDown(event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Canvas::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if ((data->hasUrls() && onDropFiles) || (onDropPicture && offersPicture(data))) event->acceptProposedAction();
}

void Canvas::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // Local files are tried first; a drop with no local file paths falls through to the picture
  // callback.
  if (onDropFiles) {
    const std::vector<std::string> paths = localFilePaths(data);
    if (!paths.empty()) {
      onDropFiles(paths);
      event->acceptProposedAction();
      return;
    }
  }
  if (!onDropPicture) return;
  if (const OfferedPicture picture = offeredPicture(data); picture.offered()) {
    onDropPicture(picture);
    event->acceptProposedAction();
  }
}

}  // namespace torvek::platform
