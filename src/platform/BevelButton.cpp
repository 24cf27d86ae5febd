/*
 * Draws a button face from the shared icon picture stretched over the button, or from the
 * palette's button colour when there is none, then lays translucent overlays on top for the
 * pressed and disabled states.
 */
#include "platform/BevelButton.h"

#include <QPainter>

namespace torvek::platform {

BevelButton::BevelButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void BevelButton::setIconPicture(PicturePtr picture) {
  icon_ = std::move(picture);
  update();
}

QSize BevelButton::sizeHint() const { return icon_ ? QSize(icon_->width(), icon_->height()) : QSize(33, 27); }

void BevelButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (icon_) {
    p.drawImage(rect(), icon_->drawable());
  } else {
    p.fillRect(rect(), palette().button());
  }
  if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 60));
  if (!isEnabled()) p.fillRect(rect(), QColor(255, 255, 255, 110));
}

}  // namespace torvek::platform
