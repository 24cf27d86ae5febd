/*
 * Forwards text reads and writes to Qt's application clipboard, converting UTF-8 to and from
 * QString; hasText also answers false when the clipboard holds no data at all.
 */
#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace torvek {

bool QtClipboard::hasText() const {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  return mime && mime->hasText();
}

std::string QtClipboard::text() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::setText(const std::string& text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace torvek
