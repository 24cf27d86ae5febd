/*
 * Draws the help window's illustrations with QPainter into fixed-size images. Each public picture
 * function starts from canvas, which fills the background, and combines the shared helpers.
 * openMenu draws a menu bar with one opened menu and reports the menu's right edge, which the
 * callers use to place a window beside it. smallWindow draws a titled frame and returns its inner
 * rectangle, and listRows and the icon helpers fill such areas. The helpers change the painter's
 * pen, brush and font as they go, so each step sets the pen and font it needs right before
 * drawing.
 */
#include "artwork/PictureArtHelp.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>

namespace torvek {
namespace {

// Shared colours: the canvas fill, the highlight behind the opened title and the chosen item, and
// the grey of frame lines on menus, windows, the result frame and the OK button.
const QColor kBackground(0xF2, 0xF2, 0xF2);
const QColor kHighlight(0x35, 0x6C, 0xD0);
const QColor kFrame(0x70, 0x70, 0x70);

// Sizes are set in pixels rather than points, so glyph heights match the hard-coded pixel
// rectangles the pictures lay out.
QFont font(int px, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// Format_RGB32 has no alpha channel, and a freshly constructed QImage holds uninitialised pixels,
// so the fill is what gives every picture its opaque background.
QImage canvas(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

// A menu bar with its titles, one of them opened, and the opened menu's
// items below it; highlighted is the item the help text names. Returns the
// right edge of the opened menu.
int openMenu(QPainter& p, const QStringList& titles, int openTitle, const QStringList& items, int highlighted) {
  p.setFont(font(10));
  // The bar spans the full 500 px width of the two menu canvases and ends in a frame line at y =
  // 20.
  p.fillRect(0, 0, 500, 20, QColor(0xE6, 0xE6, 0xE6));
  p.setPen(kFrame);
  p.drawLine(0, 20, 500, 20);
  int x = 8;
  int menuLeft = 8;
  for (int i = 0; i < titles.size(); ++i) {
    // Each title's cell is its text width plus 12 px of padding; x advances by the cell width, and
    // the opened title's left edge becomes the left edge of the menu drawn below.
    const int w = p.fontMetrics().horizontalAdvance(titles[i]) + 12;
    if (i == openTitle) {
      p.fillRect(x, 1, w, 19, kHighlight);
      menuLeft = x;
    }
    p.setPen(i == openTitle ? Qt::white : Qt::black);
    p.drawText(QRect(x, 0, w, 20), Qt::AlignCenter, titles[i]);
    x += w;
  }
  int width = 0;
  // The menu is as wide as its widest item plus 24 px; the text sits 10 px in from each side and
  // the highlight 2 px in.
  for (const QString& item : items) width = std::max(width, p.fontMetrics().horizontalAdvance(item) + 24);
  const int rowH = 17;
  // The menu top at 21 sits just under the bar's line; its height is 17 per item plus 3 px above
  // and below, so three items give 3 * 17 + 6 = 57 px.
  const QRect menu(menuLeft, 21, width, rowH * int(items.size()) + 6);
  p.fillRect(menu, Qt::white);
  p.setPen(kFrame);
  p.drawRect(menu.adjusted(0, 0, -1, -1));
  int y = menu.top() + 3;
  for (int i = 0; i < items.size(); ++i) {
    // An item that is exactly "-" becomes a grey separator through the middle of its row, never
    // highlighted, yet it still uses a full row.
    if (items[i] == QLatin1String("-")) {
      p.setPen(QColor(0xC8, 0xC8, 0xC8));
      p.drawLine(menu.left() + 6, y + rowH / 2, menu.right() - 6, y + rowH / 2);
    } else {
      if (i == highlighted) p.fillRect(menu.left() + 2, y, width - 4, rowH, kHighlight);
      p.setPen(i == highlighted ? Qt::white : Qt::black);
      p.drawText(QRect(menu.left() + 10, y, width - 20, rowH), Qt::AlignVCenter | Qt::AlignLeft, items[i]);
    }
    // Every item, separators included, advances one row, so item i always occupies row i and
    // highlighted indexes count separators.
    y += rowH;
  }
  // QRect::right() is left + width - 1, so the value is the menu's last pixel column.
  return menu.right();
}

// A small window with a title bar, framed; returns its inside.
QRect smallWindow(QPainter& p, const QRect& r, const QString& title, int barHeight = 14, int titleSize = 9) {
  p.fillRect(r, Qt::white);
  p.fillRect(r.left(), r.top(), r.width(), barHeight, QColor(0xD0, 0xD8, 0xE6));
  p.setPen(kFrame);
  // With a one-pixel pen, drawRect covers one pixel more in width and height than the rect;
  // shrinking by one keeps the outline inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(Qt::black);
  p.setFont(font(titleSize, true));
  p.drawText(QRect(r.left() + 5, r.top(), r.width() - 10, barHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
  // The inside leaves out the title bar and a 3 px margin on every side: a 72 px tall window with
  // the default 14 px bar keeps 72 - 14 - 6 = 52 px.
  return r.adjusted(3, barHeight + 3, -3, -3);
}

void listRows(QPainter& p, const QRect& area, int columns) {
  // Rows are 8 px tall on a 9 px pitch and are drawn only while a whole row fits above
  // area.bottom(). A 52 px area starting at t has bottom t + 51, so rows start at t, t + 9, ..., t
  // + 36: five rows.
  for (int y = area.top(), i = 0; y + 8 <= area.bottom(); y += 9, ++i) {
    // Rows alternate, the first one (i = 0) pale blue and the next white.
    p.fillRect(area.left(), y, area.width(), 8, i % 2 ? QColor(Qt::white) : QColor(0xEC, 0xF3, 0xFE));
    // Columns are the area width divided by columns in integer steps; each gets a 2 px grey bar
    // whose length cycles from 4/9 to 7/9 of the column, shifted by row and column so neighbouring
    // bars differ.
    const int cw = area.width() / columns;
    for (int c = 0; c < columns; ++c)
      p.fillRect(area.left() + c * cw + 3, y + 3, cw * (4 + (i + c) % 4) / 9, 2, QColor(0x90, 0x90, 0x90));
  }
}

// A 15 by 10 body with a 6 by 2 tab on top, both drawn relative to (x, y).
void folderIcon(QPainter& p, int x, int y) {
  p.setPen(QColor(0xA0, 0x80, 0x30));
  p.setBrush(QColor(0xF0, 0xD0, 0x70));
  p.drawRect(x, y + 3, 15, 10);
  p.drawRect(x, y + 1, 6, 2);
  // The brush is cleared so later outlines drawn with this painter stay unfilled.
  p.setBrush(Qt::NoBrush);
}

// A single 11 by 14 page, inset 2 px so it lines up with the folder icon's width.
void fileIcon(QPainter& p, int x, int y) {
  p.setPen(QColor(0x60, 0x70, 0x90));
  p.setBrush(QColor(0xC8, 0xDC, 0xF4));
  p.drawRect(x + 2, y, 11, 14);
  p.setBrush(Qt::NoBrush);
}

}  // namespace

QImage helpPictureWindowsMenuStratMap() {
  QImage image = canvas(500, 105);
  QPainter p(&image);
  // Title index 5 opens the sixth title, and highlighted 0 marks the menu's first item.
  const int right = openMenu(p, {"File", "Edit", "View", "Maps", "VLs", "Windows", "Help"}, 5,
                             {"New empty StratMap.txt-editing window", "-", "StratMap.txt   #1"}, 0);
  // The window starts 12 px right of the menu and is 488 - right wide, so its last column is right
  // + 12 + 488 - right - 1 = 499, the canvas's last column.
  const QRect list = smallWindow(p, QRect(right + 12, 26, 488 - right, 72), "StratMap.txt   #1");
  listRows(p, list, 3);
  return image;
}

QImage helpPictureWindowsMenuBTD() {
  QImage image = canvas(500, 105);
  QPainter p(&image);
  // In this six-title bar index 4 is the opened title; the first item is highlighted.
  const int right = openMenu(p, {"File", "Edit", "View", "Maps", "Windows", "Help"}, 4,
                             {"BTD Editing window", "Corresponding Gadg-Preview screen", "-", "StratMap.txt   #1"}, 0);
  const QRect inside = smallWindow(p, QRect(right + 12, 26, 488 - right, 72), "TORVEK 2009");
  // The left 50 px of the inside become a one-column list; from 55 px on, after a 5 px gap, comes
  // the green map area.
  listRows(p, QRect(inside.left(), inside.top(), 50, inside.height()), 1);
  const QRect map(inside.left() + 55, inside.top(), inside.width() - 55, inside.height());
  p.fillRect(map, QColor(0x9C, 0xB8, 0x78));
  p.setPen(QColor(0x4E, 0x62, 0x38));
  // Grid lines start 12 px in and stop before the map's right and bottom edges, so none overlaps
  // the map's border.
  for (int x = map.left() + 12; x < map.right(); x += 12) p.drawLine(x, map.top(), x, map.bottom());
  for (int y = map.top() + 12; y < map.bottom(); y += 12) p.drawLine(map.left(), y, map.right(), y);
  return image;
}

QString helpGdgDoubleEntryMessage() {
  // The second MAPBUTTON of the extraction pictured beside it (entry 2).
  return QStringLiteral("Warning (GDGExtract): double identical entry name: MAPBUTTON. Additional entry will be "
                        "stored as folder 0002 MAPBUTTON 2. Keep this naming as it is - this will assure correct "
                        "sorting on repacking the file. On repacking only the first word before the space char "
                        "will be used for the entry name. Doubled entry names are allowed as long as the entries "
                        "have different 'Type-codes'.");
}

QImage helpPictureGdgDoubleEntry() {
  QImage image = canvas(330, 160);
  QPainter p(&image);
  // Antialiasing smooths the triangle's slanted edges and the button's rounded corners.
  p.setRenderHint(QPainter::Antialiasing);
  const QRect box(4, 4, 322, 152);
  // Titled like the program's message boxes.
  smallWindow(p, box, QStringLiteral("TORVEK 2009"), 18, 10);
  // A warning sign.
  p.setPen(QPen(QColor(0x60, 0x40, 0x00), 1.5));
  p.setBrush(QColor(0xF6, 0xC3, 0x1A));
  // The triangle's apex is at (28, 30) and its base runs from x 8 to 48 at y 64.
  p.drawPolygon(QPolygonF({QPointF(28, 30), QPointF(48, 64), QPointF(8, 64)}));
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::black);
  p.setFont(font(16, true));
  // The "!" is centred in a box covering the triangle's lower part, from y 38 to 64 and x 8 to 48.
  p.drawText(QRect(8, 38, 40, 26), Qt::AlignCenter, QStringLiteral("!"));
  p.setFont(font(9));
  // The message wraps in the area right of the sign and above the button.
  p.drawText(QRect(58, 28, 258, 98), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, helpGdgDoubleEntryMessage());
  // box.right() is 325 and box.bottom() 155, so the button spans x 251 to 314 and y 127 to 146.
  const QRect ok(box.right() - 74, box.bottom() - 28, 64, 20);
  p.setPen(kFrame);
  p.setBrush(QColor(0xEC, 0xEC, 0xEC));
  p.drawRoundedRect(ok, 3, 3);
  p.setPen(Qt::black);
  p.setFont(font(10));
  p.drawText(ok, Qt::AlignCenter, QStringLiteral("OK"));
  return image;
}

QImage helpPictureGdgResult() {
  QImage image = canvas(350, 351);
  QPainter p(&image);
  const QRect frame(6, 6, 338, 339);
  p.fillRect(frame, Qt::white);
  p.setPen(kFrame);
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setFont(font(10));
  // One row of the pictured tree: its indent level, which icon it gets and its label.
  struct Line {
    int depth;
    bool folder;
    const char* name;
  };
  // An extraction's folder: one sub-folder per entry, its index in front,
  // the images in it named by number and type code.
  const Line lines[] = {
      {0, true, "ScrnGadg TGA"},        {1, true, "0000 ARROWLEFT"},  {2, false, "Img000-9.tga"},
      {2, false, "Img001-9.tga"},       {2, false, "Img002-9.tga"},   {1, true, "0001 MAPBUTTON"},
      {2, false, "Img000-A.tga"},       {2, false, "Img001-A.tga"},   {1, true, "0002 MAPBUTTON 2"},
      {2, false, "Img000-9.tga"},       {1, true, "0003 MAPFRAME"},   {2, false, "Img000-0.tga"},
      {1, true, "0004 SIDETAB"},        {2, false, "Img000-D.tga"},   {2, false, "Img001-D.tga"},
      {1, true, "0005 TIMEPULLDOWN"},   {2, false, "Img000-5.tga"},
  };
  // Rows are 19 px apart from y = 12; the 17 rows end at 12 + 16 * 19 + 16 = 332, inside the
  // frame's bottom at 344.
  int y = 12;
  for (const Line& line : lines) {
    // Each depth level indents 22 px, so depth 2 starts at x = 58.
    const int x = 14 + line.depth * 22;
    if (line.folder) {
      folderIcon(p, x, y);
    } else {
      fileIcon(p, x, y);
    }
    p.setPen(Qt::black);
    // The label starts 22 px right of the row's icon, past its 15 px width.
    p.drawText(QRect(x + 22, y, 250, 16), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(line.name));
    y += 19;
  }
  return image;
}

}  // namespace torvek
