/*
 * Reads each help text resource once and keeps its parsed texts in a function-static map for the
 * rest of the program. References handed out stay valid because map entries do not move when
 * others are added.
 */
#include "helpwindows/HelpTexts.h"

#include <QFile>
#include <QString>
#include <map>

namespace torvek {

const HelpPageText& helpTexts(const std::string& file) {
  static std::map<std::string, HelpPageText> cache;
  const auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  QFile resource(QStringLiteral(":/help/") + QString::fromStdString(file));
  QByteArray bytes;
  // If the resource cannot be opened, the bytes stay empty and an empty page is cached, so a
  // missing file is not looked for again.
  if (resource.open(QIODevice::ReadOnly)) bytes = resource.readAll();
  return cache.emplace(file, HelpPageText::parse(std::string_view(bytes.constData(), size_t(bytes.size()))))
      .first->second;
}

QString helpText(const std::string& file, const std::string& key) {
  return QString::fromStdString(helpTexts(file).text(key));
}

}  // namespace torvek
