/*
 * Builds fonts from the application's font, changing only the family, pixel size, bold and italic
 * asked for.
 */
#include "platform/Fonts.h"

#include <QApplication>
#include <QWidget>

namespace torvek::platform {

QFont fontFor(const std::string& family, double size, bool bold, bool italic) {
  // Starting from QApplication::font() keeps the desktop's family and size wherever a caller
  // leaves them unset.
  QFont font = QApplication::font();
  if (!family.empty() && family != "System") font.setFamily(QString::fromStdString(family));
  // Sizes of 0 or less keep the desktop's size.
  if (size > 0) font.setPixelSize(static_cast<int>(size + 0.5));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void setControlFont(QWidget* w, const std::string& family, double size, bool bold) {
  // A null w is skipped, and the font is never italic here.
  if (w) w->setFont(fontFor(family, size, bold));
}

}  // namespace torvek::platform
