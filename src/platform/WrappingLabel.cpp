#include "platform/WrappingLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <functional>

namespace torvek::platform {
namespace {

// Lays the text out in lines of at most width pixels and hands each line to
// visit; returns the height of all lines. Line ends in the text start new
// lines, as in the label they replace.
qreal layOut(const QString& text, const QFont& font, int width,
             const std::function<void(QTextLayout&, const QTextLine&)>& visit) {
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(lines, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(1, width));
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  if (visit)
    for (int i = 0; i < layout.lineCount(); ++i) visit(layout, layout.lineAt(i));
  return height;
}

}  // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int WrappingLabel::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(layOut(text(), font(), width, nullptr)));
}

QSize WrappingLabel::minimumSizeHint() const { return {0, heightForWidth(width())}; }

int WrappingLabel::widestLineAt(int width) const {
  qreal widest = 0;
  layOut(text(), font(), width,
         [&](QTextLayout&, const QTextLine& line) { widest = std::max(widest, line.naturalTextWidth()); });
  return static_cast<int>(std::ceil(widest));
}

void WrappingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  layOut(text(), font(), width(), [&](QTextLayout&, const QTextLine& line) { line.draw(&painter, QPointF(0, 0)); });
}

}  // namespace torvek::platform
