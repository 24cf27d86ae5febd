#pragma once
// A group box whose mouse presses go to a callback first: the BTD window's
// group boxes answer a click on their caption strip with a hint.

#include <QGroupBox>
#include <functional>

namespace torvek {

class CaptionGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit CaptionGroupBox(const QString& title, QWidget* parent = nullptr);

  // x, y relative to the box's top left corner; True takes the press.
  std::function<bool(int x, int y)> onMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace torvek
