// The list box's painting: cells through the windows' callbacks, the rows
// under the last one, grid lines.

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/ListBox.h"
#include "platform/ListBoxMetrics.h"

namespace torvek {

using namespace listbox;

// Paints one cell in viewport coordinates. The order is: the background layer, the selection fill
// when no callback handled the background, the folder triangle, then text from CellTextPaint or
// the elided cell string. The list counts as active when it or any widget inside it has focus, so
// an editor in a cell keeps the active palette.
void ListBox::paintCell(QPainter& p, const QRect& rect, int32_t row, int32_t column) {
  const bool selected = data_->Selected(row);
  const bool active = hasFocus() || (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()));
  const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
  QFont font = listFont();
  font.setBold(data_->CellBold(row, column));
  font.setItalic(data_->CellItalic(row, column));

  // Background: the callback draws into a clear layer first, so the list's
  // own background can still go underneath when the callback declines.
  bool handled = false;
  QImage* layerUsed = nullptr;
  int32_t reservedRight = 0;  // a mark at the right edge that text leaves free
  if (CellBackgroundPaint && rect.width() > 0 && rect.height() > 0) {
    // layer_ only grows, to the largest width and height seen so far: a 100x16 cell then a 40x18
    // cell leaves it 100x18. Only the cell-sized top-left part is drawn at the end.
    if (layer_.width() < rect.width() || layer_.height() < rect.height())
      layer_ = QImage(std::max(rect.width(), layer_.width()), std::max(rect.height(), layer_.height()),
                      QImage::Format_ARGB32_Premultiplied);
    layer_.fill(Qt::transparent);
    QPainter lp(&layer_);
    lp.setClipRect(0, 0, rect.width(), rect.height());
    QtCellSurface g(&lp, rect.width(), rect.height(), listFont());
    handled = CellBackgroundPaint(g, row, column);
    // Read while the surface is alive: the room the callback keeps free at the right edge narrows
    // the text area below.
    reservedRight = g.reservedRight();
    lp.end();
    layerUsed = &layer_;
  }
  // A callback that answers true owns the background, so a selected row then gets no highlight
  // fill; otherwise the fill goes under the layer and shows through its transparent pixels.
  if (!handled && selected) p.fillRect(rect, palette().brush(group, QPalette::Highlight));
  if (layerUsed) p.drawImage(rect.topLeft(), *layerUsed, QRect(0, 0, rect.width(), rect.height()));

  // From here on, coordinates are cell-local and clipped to the cell until the matching restore at
  // the end.
  p.save();
  p.setClipRect(rect);
  p.translate(rect.topLeft());

  // Folder triangle.
  if (column == 0 && data_->Hierarchical() && data_->RowIsFolder(row)) {
    // The triangle follows the row's indent: depth 2 gives x = 2*16+4 = 36.
    const int x = data_->RowDepth(row) * kIndent + 4;
    const int cy = rect.height() / 2;
    QPainterPath tri;
    // Expanded: a downward triangle 8 wide and 6 high. Collapsed: a rightward one 6 wide and 8
    // high, both centred on the row's middle.
    if (data_->Expanded(row)) {
      tri.moveTo(x, cy - 3);
      tri.lineTo(x + 8, cy - 3);
      tri.lineTo(x + 4, cy + 3);
    } else {
      tri.moveTo(x + 1, cy - 4);
      tri.lineTo(x + 7, cy);
      tri.lineTo(x + 1, cy + 4);
    }
    tri.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(tri, selected ? palette().color(group, QPalette::HighlightedText)
                             : palette().color(group, QPalette::Text).lighter(150));
    p.setRenderHint(QPainter::Antialiasing, false);
  }

  const QFontMetrics fm(font);
  const int left = textLeft(row, column);
  // Centres the font's line box: a 20-pixel row with height 14 and ascent 11 gives baseline
  // (20-14)/2+11 = 14.
  const int baseline = (rect.height() - fm.height()) / 2 + fm.ascent();
  bool textDone = false;
  // Can reach 0, since the surface clamps the reserved width to the cell width.
  const int textWidth = rect.width() - reservedRight;
  if (CellTextPaint) {
    p.save();
    p.setClipRect(0, 0, textWidth, rect.height(), Qt::IntersectClip);
    QtCellSurface g(&p, textWidth, rect.height(), listFont());
    // A false answer still lets the plain cell text be drawn over whatever the callback drew.
    textDone = CellTextPaint(g, row, column, left, baseline);
    p.restore();
  }
  if (!textDone) {
    const QString text = QString::fromStdString(data_->CellRef(row, column));
    if (!text.isEmpty()) {
      p.setFont(font);
      p.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      // The width is clamped at 0: textWidth 50 and left 40 leave 50-40-2 = 8 pixels before the
      // ellipsis.
      const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(textWidth - left - kTextEndMargin, 0));
      p.drawText(QPoint(left, baseline), shown);
    }
  }
  p.restore();
}

void ListBox::paintEvent(QPaintEvent* event) {
  // The tree view paints its rows first; the extra rows, grid lines and the drop line go on top of
  // them.
  QTreeView::paintEvent(event);
  QPainter p(viewport());
  paintBelowLastRow(p);
  paintGridLines(p);
  if (dragging_ && dropGap_ >= 0) {
    int y;
    // dropGap_ is the gap before that row. A gap equal to the row count means after the last row,
    // one pixel below its bottom, or y 0 for an empty list.
    if (dropGap_ < data_->ListCount()) y = cellRect(dropGap_, 0).top();
    else y = data_->ListCount() > 0 ? cellRect(data_->ListCount() - 1, 0).bottom() + 1 : 0;
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawLine(0, y, viewport()->width(), y);
  }
}

// The empty row positions under the last row get the background callback too,
// as the windows paint them in their list colour.
void ListBox::paintBelowLastRow(QPainter& p) {
  // The callback is called here with row numbers at or past ListCount, so it has to accept rows
  // that hold no data.
  if (!CellBackgroundPaint) return;
  const int32_t count = data_->ListCount();
  int y = 0;
  if (count > 0) {
    const QRect last = cellRect(count - 1, 0);
    if (!last.isValid()) return;
    y = last.bottom() + 1;
  }
  const int h = rowHeight();
  const int bottom = viewport()->height();
  // Empty rows use rowHeight() and are numbered count, count+1 and so on until the viewport's
  // bottom.
  for (int32_t row = count; y < bottom; ++row, y += h) {
    for (int c = 0; c < data_->ColumnCount() && c < header()->count(); ++c) {
      if (header()->isSectionHidden(c)) continue;
      const int x = header()->sectionViewportPosition(c);
      const int w = header()->sectionSize(c);
      // Zero-width columns and columns scrolled fully out of sight get no call.
      if (w <= 0 || x >= viewport()->width() || x + w <= 0) continue;
      p.save();
      p.setClipRect(QRect(x, y, w, h));
      p.translate(x, y);
      QtCellSurface g(&p, w, h, listFont());
      CellBackgroundPaint(g, row, c);
      p.restore();
    }
  }
}

QColor ListBox::gridColor() const { return QColor(0xB4, 0xB4, 0xB4); }

void ListBox::paintGridLines(QPainter& p) {
  auto penFor = [this](int32_t style) {
    QPen pen(gridColor(), style == ListBoxData::GridThickSolid ? 2 : 1);
    if (style == ListBoxData::GridThinDotted) pen.setStyle(Qt::DotLine);
    return pen;
  };
  const int32_t vertical = data_->GridLinesVertical();
  // Only style values from GridThinDotted to GridDoubleThinSolid draw lines; any other value draws
  // none.
  if (vertical >= ListBoxData::GridThinDotted && vertical <= ListBoxData::GridDoubleThinSolid) {
    p.setPen(penFor(vertical));
    const int bottom = viewport()->height();
    for (int c = 0; c < data_->ColumnCount() && c < header()->count(); ++c) {
      if (header()->isSectionHidden(c)) continue;
      const int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 1;
      if (x < 0 || x > viewport()->width()) continue;
      p.drawLine(x, 0, x, bottom);
      if (vertical == ListBoxData::GridDoubleThinSolid) p.drawLine(x - 2, 0, x - 2, bottom);
    }
  }
  const int32_t horizontal = data_->GridLinesHorizontal();
  if (horizontal >= ListBoxData::GridThinDotted && horizontal <= ListBoxData::GridDoubleThinSolid &&
      data_->ListCount() > 0) {
    p.setPen(penFor(horizontal));
    const int right = viewport()->width();
    // rowAtPoint answers -1 when no row is there, clamped to 0 so the loop starts at the first
    // row.
    const int32_t first = std::max(0, rowAtPoint(QPoint(1, 1)));
    for (int32_t r = first; r < data_->ListCount(); ++r) {
      const QRect cell = cellRect(r, 0);
      // Rows are in order, so the first row without a rect or below the viewport ends the loop.
      if (!cell.isValid() || cell.top() > viewport()->height()) break;
      const int y = cell.bottom();
      p.drawLine(0, y, right, y);
      if (horizontal == ListBoxData::GridDoubleThinSolid) p.drawLine(0, y - 2, right, y - 2);
    }
  }
}

bool ListBox::viewportEvent(QEvent* event) {
  const bool result = QTreeView::viewportEvent(event);
  // The base class handles the event first; a resize then re-applies the column widths to the new
  // viewport size.
  if (event->type() == QEvent::Resize) applyColumnWidths();
  return result;
}

}  // namespace torvek
