#include "platform/MenuText.h"

namespace torvek::platform {

QString literalMenuText(const std::string& caption) {
  QString text = QString::fromStdString(caption);
  text.replace(QLatin1Char('&'), QLatin1String("&&"));
  // A tab would split the caption into caption and shortcut text.
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

QString menuTitleWithAccessKey(const std::string& caption, QString& usedKeys) {
  const QString text = QString::fromStdString(caption);
  QString shown;
  bool marked = false;
  for (const QChar c : text) {
    if (!marked && c.isLetterOrNumber() && !usedKeys.contains(c.toUpper())) {
      usedKeys += c.toUpper();
      shown += QLatin1Char('&');
      marked = true;
    }
    shown += c;
    if (c == QLatin1Char('&')) shown += c;  // a literal "&"
  }
  shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return shown;
}

QKeySequence menuShortcut(const std::string& shortcut) {
  if (shortcut.empty()) return {};
  QString text = QString::fromStdString(shortcut);
  // The menus are written with the Mac's command key; on Linux it is Ctrl.
  text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
  return QKeySequence::fromString(text, QKeySequence::PortableText);
}

QString menuActionText(const std::string& caption, const std::string& shortcut) {
  QString text = literalMenuText(caption);
  const QKeySequence keys = menuShortcut(shortcut);
  if (!keys.isEmpty()) text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
  return text;
}

}  // namespace torvek::platform
