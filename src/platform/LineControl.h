#pragma once
// A line control: a straight line between two points given in its parent's
// coordinates, with a colour and a width (a window's border line).

#include <QWidget>
#include <cstdint>

namespace torvek::platform {

class LineControl : public QWidget {
  Q_OBJECT

 public:
  explicit LineControl(QWidget* parent = nullptr);

  void setPoints(int x1, int y1, int x2, int y2);
  void setColor(uint32_t rgb);
  void setLineWidth(int width);
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  uint32_t color_ = 0;
  int width_ = 1;
};

}  // namespace torvek::platform
