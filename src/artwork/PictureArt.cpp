// The pixels of the program's fixed pictures, drawn with QPainter: simple,
// clear glyphs at the sizes the windows' controls expect.

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "artwork/AppPictures.h"
#include "artwork/PictureArtHelp.h"

namespace torvek {
namespace {

// Format_RGB32 has no alpha channel. The white default fill is what later becomes transparent for
// the pictures marked that way in the AppPictures table.
QImage blank(int w, int h, QColor fill = Qt::white) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// The size is set in pixels rather than points, so text fits the fixed image sizes whatever the
// screen resolution. Qt substitutes another family when this one is not installed.
QFont pixelFont(int px, bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// A raised grey face with a one-pixel bevel.
void greyFace(QPainter& p, int w, int h) {
  // The fill goes from light grey at the top to darker grey at the bottom edge, giving the raised
  // look.
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
  g.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
  p.fillRect(0, 0, w, h, g);
  p.setPen(QColor(0x8C, 0x8C, 0x8C));
  // The outline is drawn at w - 1 and h - 1 so that it falls on the last column and row instead of
  // outside the image.
  p.drawRect(0, 0, w - 1, h - 1);
  p.setPen(Qt::white);
  // White lines just inside the top and left edges form the light side of the bevel.
  p.drawLine(1, 1, w - 2, 1);
  p.drawLine(1, 1, 1, h - 2);
}

void centredText(QPainter& p, const QRect& r, const QString& text, int px, QColor c, bool bold = true) {
  p.setFont(pixelFont(px, bold));
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

void plus(QPainter& p, int cx, int cy, int arm, QColor c) {
  // Two bars 3 px thick and 2 * arm + 1 long, crossing at (cx, cy). For example, with arm 5 at
  // (13, 13) the horizontal bar covers x 8 to 18 and y 12 to 14.
  p.fillRect(cx - arm, cy - 1, 2 * arm + 1, 3, c);
  p.fillRect(cx - 1, cy - arm, 3, 2 * arm + 1, c);
}

void triangle(QPainter& p, QPointF a, QPointF b, QPointF c, QColor color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(QPolygonF({a, b, c}));
  // The brush is reset so later shapes drawn with the same painter are not filled. The pen stays
  // NoPen, so callers that stroke afterwards set their own pen.
  p.setBrush(Qt::NoBrush);
}

void lamp(QPainter& p, int cx, int cy, int r, QColor c) {
  // The focal centre sits r / 3 up and left of the disc's centre, which places the bright
  // highlight there. For example, with r = 7 it sits about 2.3 px up and left, and the gradient
  // reaches 9.8 px.
  QRadialGradient g(cx - r / 3.0, cy - r / 3.0, r * 1.4);
  g.setColorAt(0, c.lighter(170));
  g.setColorAt(1, c.darker(120));
  p.setPen(c.darker(180));
  p.setBrush(g);
  p.drawEllipse(QPointF(cx, cy), r, r);
  p.setBrush(Qt::NoBrush);
}

QImage button(void (*glyph)(QPainter&)) {
  QImage image = blank(33, 27);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  greyFace(p, 33, 27);
  // A null glyph leaves a plain face, as for number 186. Glyphs draw in the 33 x 27 coordinates of
  // the face.
  if (glyph) glyph(p);
  return image;
}

QImage questionMark() {
  QImage image = blank(20, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD0, 0x10, 0x10));
  p.drawEllipse(1, 1, 18, 18);
  centredText(p, QRect(0, 0, 20, 20), QStringLiteral("?"), 14, Qt::white);
  return image;
}

QImage alertIcon() {
  // White background: it is made transparent, so only the sign shows.
  QImage image = blank(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath sign;
  sign.moveTo(32, 4);
  sign.lineTo(61, 58);
  sign.lineTo(3, 58);
  sign.closeSubpath();
  p.setPen(QPen(QColor(0x60, 0x40, 0x00), 2));
  p.setBrush(QColor(0xF6, 0xC3, 0x1A));
  p.drawPath(sign);
  p.fillRect(29, 20, 6, 22, QColor(0x20, 0x20, 0x20));
  p.setBrush(QColor(0x20, 0x20, 0x20));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(32, 49), 3.5, 3.5);
  return image;
}

QImage programIcon() {
  QImage image = blank(96, 96);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A map sheet with a grid and three victory locations.
  p.setPen(QPen(QColor(0x3A, 0x4A, 0x2A), 2));
  p.setBrush(QColor(0x9C, 0xB8, 0x78));
  p.drawRoundedRect(QRectF(8, 8, 80, 80), 6, 6);
  p.setPen(QPen(QColor(0x4E, 0x62, 0x38), 1));
  // Three grid lines each way, at 28, 48 and 68, which divide the 80-pixel sheet starting at 8
  // into four 20-pixel bands.
  for (int i = 1; i < 4; ++i) {
    p.drawLine(8 + i * 20, 10, 8 + i * 20, 86);
    p.drawLine(10, 8 + i * 20, 86, 8 + i * 20);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x00, 0x14, 0xF0));
  p.drawEllipse(QPointF(28, 30), 6, 6);
  p.drawEllipse(QPointF(68, 50), 6, 6);
  p.setBrush(QColor(0xE4, 0x02, 0x0E));
  p.drawEllipse(QPointF(42, 70), 6, 6);
  return image;
}

QImage popupTriangle() {
  QImage image = blank(9, 7);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  triangle(p, {0.5, 1}, {8.5, 1}, {4.5, 6}, Qt::black);
  return image;
}

QImage selectedRowBar() {
  QImage image = blank(1800, 64);
  QPainter p(&image);
  // The gradient spans only the top 24 rows. Below y = 24, Qt's default pad spread fills the rest
  // of the 64 rows with the end colour.
  QLinearGradient g(0, 0, 0, 24);
  g.setColorAt(0, QColor(0x6E, 0x9A, 0xE0));
  g.setColorAt(1, QColor(0x2F, 0x62, 0xC0));
  p.fillRect(0, 0, 1800, 64, g);
  return image;
}

QImage tooLong() {
  QImage image = blank(20, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0x8C, 0x00));
  p.drawRoundedRect(QRectF(1, 1, 18, 18), 3, 3);
  // A line of text running past a limit mark.
  p.fillRect(4, 9, 12, 2, Qt::white);
  p.fillRect(12, 5, 2, 10, QColor(0x90, 0x00, 0x00));
  return image;
}

QImage greyBorder() {
  QImage image = blank(1800, 34);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, 34);
  g.setColorAt(0, QColor(0xE6, 0xE6, 0xE6));
  g.setColorAt(1, QColor(0xBE, 0xBE, 0xBE));
  p.fillRect(0, 0, 1800, 34, g);
  p.setPen(QColor(0x9A, 0x9A, 0x9A));
  // A darker first line marks the top edge of the border bar.
  p.drawLine(0, 0, 1799, 0);
  return image;
}

void glyphABig(QPainter& p) { centredText(p, QRect(0, 0, 33, 27), QStringLiteral("A"), 19, Qt::black); }
void glyphASmall(QPainter& p) { centredText(p, QRect(0, 0, 33, 27), QStringLiteral("A"), 11, Qt::black); }

void glyphPlusAbove(QPainter& p) {
  plus(p, 13, 13, 5, QColor(0x10, 0x80, 0x10));
  // The plus sits on the left. On the right, a triangle pointing up sits above a grey bar.
  // glyphPlusBelow mirrors this, with the bar above a triangle pointing down.
  triangle(p, {21, 12}, {29, 12}, {25, 5}, Qt::black);
  p.fillRect(21, 18, 9, 2, QColor(0x50, 0x50, 0x50));
}

void glyphPlusBelow(QPainter& p) {
  plus(p, 13, 13, 5, QColor(0x10, 0x80, 0x10));
  p.fillRect(21, 7, 9, 2, QColor(0x50, 0x50, 0x50));
  triangle(p, {21, 14}, {29, 14}, {25, 21}, Qt::black);
}

void glyphMinus(QPainter& p) { p.fillRect(9, 12, 15, 3, QColor(0xC0, 0x10, 0x10)); }

void glyphDuplicate(QPainter& p) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(8, 6, 12, 10);
  p.drawRect(13, 11, 12, 10);
  p.setBrush(Qt::NoBrush);
}

void glyphRedLight(QPainter& p) { lamp(p, 16, 13, 7, QColor(0xE0, 0x10, 0x10)); }
void glyphYellowLight(QPainter& p) { lamp(p, 16, 13, 7, QColor(0xF0, 0xD0, 0x10)); }

void glyphDifferences(QPainter& p) {
  centredText(p, QRect(0, 0, 33, 27), QString(QChar(0x2260)), 18, QColor(0xD0, 0x10, 0x10));
}

void glyphAllOkay(QPainter& p) {
  p.setPen(QPen(QColor(0x10, 0x90, 0x10), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(10, 14), QPointF(14, 19), QPointF(23, 7)}));
}

void glyphSearchDiffs(QPainter& p) {
  p.setPen(QPen(Qt::black, 2));
  // A lens ring with a thick round-capped handle to its lower right, and a short red stroke across
  // the lens.
  p.drawEllipse(QPointF(14, 12), 5.5, 5.5);
  p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18.5, 16.5), QPointF(24, 22));
  p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 1.5));
  p.drawLine(QPointF(11.5, 12), QPointF(16.5, 12));
}

// A vertical heading beside a briefing field: grey, its word written upwards
// from the bottom of the part a field of any height shows (its top).
QImage verticalHeading(const QString& word) {
  QImage image = blank(18, 800, QColor(0xDC, 0xDC, 0xDC));
  QPainter p(&image);
  p.setFont(pixelFont(10, true));
  p.setPen(QColor(0x50, 0x50, 0x50));
  // The text's width is measured first because, once rotated, it decides how far down the text
  // must start.
  const int textWidth = p.fontMetrics().horizontalAdvance(word);
  // After rotating by -90 degrees, the text runs upwards from the translated point, on a baseline
  // at x = 13. For example, a word 30 px wide starts at y = 34 and ends 4 px from the top.
  p.translate(13, 4 + textWidth);
  p.rotate(-90);
  p.drawText(0, 0, word);
  return image;
}

QImage draggingLabel() {
  QImage image = blank(84, 16, QColor(0xDC, 0xDC, 0xDC));
  QPainter p(&image);
  p.setFont(pixelFont(10, false));
  p.setPen(Qt::black);
  // The label starts 2 px from the left edge and is centred vertically in the 16-pixel strip.
  p.drawText(QRect(2, 0, 82, 16), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Drag enabled"));
  return image;
}

QImage anchorMark() {
  QImage image = blank(12, 12);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.4));
  p.drawEllipse(QPointF(6, 2.5), 1.6, 1.6);
  p.drawLine(QPointF(6, 4), QPointF(6, 11));
  p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  // Qt measures angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
  // at 180 degrees and sweeping 180 degrees draws the lower half of the ellipse, which forms the
  // anchor's arms.
  p.drawArc(QRectF(1.5, 4.5, 9, 6.5), 180 * 16, 180 * 16);
  return image;
}

QImage checkBox(bool checked) {
  // The background is grey rather than white, so the area outside the box stays visible against
  // list rows.
  QImage image = blank(16, 16, QColor(0xDC, 0xDC, 0xDC));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x70, 0x70, 0x70));
  p.setBrush(checked ? QColor(0x2F, 0x6A, 0xD8) : QColor(Qt::white));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
  if (checked) {
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The white tick is drawn only on the checked, blue-filled box.
    p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 5)}));
  }
  return image;
}

QImage maker() {
  QImage image = blank(79, 96, QColor(0xE8, 0xE4, 0xDC));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A plain silhouette at a desk.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x55, 0x5F, 0x70));
  p.drawEllipse(QPointF(39.5, 30), 13, 15);
  p.drawRoundedRect(QRectF(16, 48, 47, 40), 12, 12);
  p.setBrush(QColor(0x8A, 0x6A, 0x40));
  p.drawRect(QRectF(4, 78, 71, 10));
  return image;
}

// A tiny picture of a window with a menu bar and a list.
void miniWindow(QPainter& p, QRectF r, const QString& title, int rows) {
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.fillRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 1, 12), QColor(0xC8, 0xD4, 0xE8));
  p.setPen(Qt::black);
  p.setFont(pixelFont(9, true));
  p.drawText(QRectF(r.left() + 4, r.top() + 1, r.width() - 8, 12), Qt::AlignVCenter | Qt::AlignLeft, title);
  // Rows are 9 px apart, starting 16 px below the top to leave room for the title bar.
  const qreal rowH = 9;
  for (int i = 0; i < rows; ++i) {
    const qreal y = r.top() + 16 + i * rowH;
    // A row stops the loop once it would reach within 2 px of the frame's bottom. In
    // miniScreenshot the frame ends at 88, rows start at 24, 33 and so on, and the seventh row at
    // 78 would end at 87. So only six of the seven rows asked for are drawn.
    if (y + rowH > r.bottom() - 2) break;
    // Alternate rows are tinted, so i = 0, 2 and 4 get the light blue band.
    p.fillRect(QRectF(r.left() + 3, y, r.width() - 6, rowH - 1),
               i % 2 == 0 ? QColor(0xEC, 0xF3, 0xFE) : QColor(Qt::white));
    // The grey text stroke spans 40 to 70 per cent of the inner width, repeating every four rows.
    p.fillRect(QRectF(r.left() + 6, y + 3, (r.width() - 14) * (0.4 + 0.1 * (i % 4)), 2),
               QColor(0x90, 0x90, 0x90));
  }
}

QImage miniScreenshot() {
  QImage image = blank(96, 96, QColor(0xD8, 0xD8, 0xD8));
  QPainter p(&image);
  miniWindow(p, QRectF(4, 8, 88, 80), QStringLiteral("StratMap.txt"), 7);
  return image;
}

QImage splitterGrip() {
  QImage image = blank(10, 30, QColor(0xDC, 0xDC, 0xDC));
  QPainter p(&image);
  // y takes the values 9, 12, 15 and 18, giving four one-pixel bars centred in the 30-pixel grip.
  for (int y = 9; y <= 20; y += 3) p.fillRect(3, y, 4, 1, Qt::black);
  return image;
}

QImage wideButton() {
  // The same bevelled face as the buttons, without a glyph or antialiasing, widened to 82 px.
  QImage image = blank(82, 27);
  QPainter p(&image);
  greyFace(p, 82, 27);
  return image;
}

}  // namespace

PicturePtr loadPictureResource(int number) {
  QImage image;
  // Each call draws a new QImage. Caching happens only in the AppPictures getters, which call this
  // once per picture.
  switch (number) {
    case 168: image = questionMark(); break;
    case 169: image = alertIcon(); break;
    case 171: image = programIcon(); break;
    case 172: image = popupTriangle(); break;
    case 173: image = selectedRowBar(); break;
    case 174: image = tooLong(); break;
    case 175: image = greyBorder(); break;
    case 177: image = button(glyphABig); break;
    case 180: image = button(glyphPlusAbove); break;
    case 181: image = button(glyphPlusBelow); break;
    case 182: image = button(glyphASmall); break;
    case 183: image = button(glyphMinus); break;
    case 185: image = button(glyphDuplicate); break;
    case 186: image = button(nullptr); break;
    case 190: image = button(glyphRedLight); break;
    case 191: image = button(glyphYellowLight); break;
    case 192: image = button(glyphDifferences); break;
    case 193: image = button(glyphAllOkay); break;
    case 194: image = button(glyphSearchDiffs); break;
    case 195: image = verticalHeading(QStringLiteral("Allied")); break;
    case 196: image = verticalHeading(QStringLiteral("Axis")); break;
    case 197: image = draggingLabel(); break;
    case 198: image = anchorMark(); break;
    case 199: image = checkBox(false); break;
    case 200: image = checkBox(true); break;
    case 201: image = maker(); break;
    case 202: image = miniScreenshot(); break;
    case 203: image = helpPictureWindowsMenuStratMap(); break;
    case 204: image = helpPictureWindowsMenuBTD(); break;
    case 207: image = helpPictureGdgDoubleEntry(); break;
    case 208: image = helpPictureGdgResult(); break;
    case 209: image = splitterGrip(); break;
    case 210: image = wideButton(); break;
    // Numbers missing from the switch, such as 170 or 176, return before any Picture is made. The
    // getters' cache then stays empty and tries again on the next call.
    default: return nullptr;
  }
  return platform::Picture::fromImage(image);
}

}  // namespace torvek
