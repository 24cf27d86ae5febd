#pragma once
// A label of plain text that wraps at word boundaries and, where a single
// word is wider than the label (a file name at a large text size in a narrow
// window), inside that word: no line ever runs past the label's width, so
// the text never needs scrolling sideways.

#include <QLabel>

namespace torvek::platform {

class WrappingLabel : public QLabel {
  Q_OBJECT

 public:
  WrappingLabel(const QString& text, QWidget* parent);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSizeHint() const override;
  // The widest line at width: never more than width.
  int widestLineAt(int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace torvek::platform
