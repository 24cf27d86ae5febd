#include "platform/FileDialogFilter.h"

#include <utility>
#include <vector>

namespace torvek::platform {
namespace {

// Name -> extensions (";"-joined, ".ext" or a "*" pattern). The one place to
// switch over to the program's file-type set once it offers the lookup.
const std::vector<std::pair<std::string, std::string>>& knownTypes() {
  static const std::vector<std::pair<std::string, std::string>> types = {
      {"text", ".asc;.ascii;.text;.txt"},
      {"any file", ""},
      {"special/BGM", ".BGM"},
      {"special/TXT", ".TXT"},
      {"special/LOS", ".LOS"},
      {"special/MMM", ".MMM"},
      {"special/OVM", ".OVM"},
      {"special/RFM", ".RFM"},
      {"TARGA graphics file", ".tga;.targa"},
      {"PICT graphics file", ".pct;.pict"},
      {"BMP graphics file", ".bmp;.dib"},
      {"JPEG graphics file", ".jpg;.jfif;.jpe;.jpeg"},
      {"special/CC2BRDG", "Bridg*.*"},
      {"special/CC2BGM", "BGMap*.*"},
      {"special/CC2MMM", "MMMap*.*"},
      {"special/CC2OVM", "OVMap*.*"},
      {"special/CC2RFM", "Roof*.*"},
      {"special/CC2TXT", "Map*.*"},
      {"special/CC2LOS", ".LOS"},
      {"special/KLMR Preferences file", ".plist"},
      {"text/XML", ".xml"},
      {"text/HTML", ".htm"},
      {"special/BTD", ".BTD"},
      {"special/GDG", ".GDG"},
      {"special/AZP", ".AZP"},
      {"special/PIX", ".PIX"},
      {"PNG graphics file", ".png"},
  };
  return types;
}

const std::string* extensionsOf(const std::string& name) {
  for (const auto& [n, ext] : knownTypes())
    if (n == name) return &ext;
  return nullptr;
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

}  // namespace

QStringList qtNameFilters(const std::string& typeNames) {
  QStringList filters;
  for (const std::string& name : split(typeNames, ';')) {
    const std::string* extensions = extensionsOf(name);
    if (!extensions) continue;
    QStringList patterns;
    if (!extensions->empty()) {
      for (const std::string& ext : split(*extensions, ';')) {
        if (ext.empty()) continue;
        patterns << QString::fromStdString(ext.front() == '.' ? "*" + ext : ext);
      }
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // Parentheses in a name would confuse Qt's filter syntax.
    QString label = QString::fromStdString(name);
    label.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    filters << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  if (filters.isEmpty()) filters << QStringLiteral("any file (*)");
  return filters;
}

}  // namespace torvek::platform
