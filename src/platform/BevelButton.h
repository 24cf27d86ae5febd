#pragma once
// A bevel button: a push button that shows a picture (its icon) filling the
// button, as the windows' rows of small grey tool buttons do. The icon is
// kept as the shared picture, so code can compare it with a picture getter's
// result. Pressed, the face darkens; disabled, it is drawn faded. It takes no
// keyboard focus.

#include <QAbstractButton>

#include "platform/Picture.h"

namespace torvek::platform {

class BevelButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit BevelButton(QWidget* parent = nullptr);

  const PicturePtr& iconPicture() const { return icon_; }
  void setIconPicture(PicturePtr picture);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PicturePtr icon_;
};

}  // namespace torvek::platform
