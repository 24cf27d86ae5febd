#include "core/PListAccess.h"

#include <array>

#include "core/TextNumbers.h"

namespace torvek::PListAccess {
namespace {

void writeEntry(std::string& out, std::string_view key, std::string_view valueElement) {
  if (key.empty()) return;
  std::string k = escapeText(key);
  if (k[0] >= 'a' && k[0] <= 'z') k[0] = static_cast<char>(k[0] - 'a' + 'A');
  out += "\t<key>";
  out += k;
  out += "</key>\t";
  out += valueElement;
  out += '\n';
}

// Searches haystack for needle, starting where a match could first include a
// byte appended after `searched` bytes had already been searched in vain. This
// keeps joining many lines linear.
size_t findFresh(const std::string& haystack, std::string_view needle, size_t searched) {
  const size_t from = searched >= needle.size() ? searched - (needle.size() - 1) : 0;
  return haystack.find(needle, from);
}

}  // namespace

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string decodeEntities(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, char>, 3> kEntities = {
      {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool decoded = false;
    if (text[i] == '&') {
      for (const auto& [entity, ch] : kEntities) {
        if (text.substr(i, entity.size()) == entity) {
          out.push_back(ch);
          i += entity.size();
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) out.push_back(text[i++]);
  }
  return out;
}

void WritePListHeader(std::string& out) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  out += "<plist version=\"1.0\">\n";
}

void WritePListDictBegin(std::string& out) { out += "<dict>\n"; }
void WritePListDictEnd(std::string& out) { out += "</dict>\n"; }
void WritePListFooter(std::string& out) { out += "</plist>\n"; }

void WritePListStringValue(std::string& out, std::string_view key, std::string_view value) {
  writeEntry(out, key, "<string>" + escapeText(value) + "</string>");
}

void WritePListIntegerValue(std::string& out, std::string_view key, int32_t value) {
  writeEntry(out, key, "<integer>" + std::to_string(value) + "</integer>");
}

void WritePListBoolValue(std::string& out, std::string_view key, bool value) {
  writeEntry(out, key, value ? "<true/>" : "<false/>");
}

std::string PListReader::readLine() {
  const size_t start = pos_;
  size_t end = start;
  while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
  std::string line = text_.substr(start, end - start);
  pos_ = end;
  if (pos_ < text_.size()) {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

void PListReader::ReadUntilDictBegin() {
  while (!atEnd()) {
    if (readLine().find("<dict>") != std::string::npos) return;
  }
}

std::string PListReader::ReadPListEntry() {
  VariantPListValue = PListValue();

  // The key line.
  std::string key;
  std::string rest;
  bool found = false;
  while (!atEnd() && !found) {
    const std::string line = readLine();
    const size_t pk = line.find("<key>");
    const size_t pe = line.find("</key>");
    if (pk == std::string::npos || pe == std::string::npos || pe < 6 || pe < pk + 5) continue;
    found = true;
    key = line.substr(pk + 5, pe - pk - 5);
    // The byte right after "</key>" (the writer's TAB) is dropped, whatever it is.
    if (pe + 7 < line.size()) rest = line.substr(pe + 7);
  }
  if (!found) return {};

  // The value element: the first opening tag in this fixed order.
  enum Tag { Dict, String, Integer, True, False, None };
  static constexpr std::array<std::string_view, 5> kOpen = {"<dict>", "<string>", "<integer>",
                                                            "<true/>", "<false/>"};
  static constexpr std::array<std::string_view, 3> kClose = {"</dict>", "</string>", "</integer>"};
  Tag tag = None;
  size_t searched = 0;
  for (;;) {
    for (int t = Dict; t <= False; ++t) {
      const size_t at = findFresh(rest, kOpen[t], searched);
      if (at != std::string::npos) {
        tag = static_cast<Tag>(t);
        rest.erase(0, at + kOpen[t].size());
        break;
      }
    }
    if (tag != None) break;
    if (atEnd()) return {};
    searched = rest.size();
    rest += readLine();
  }

  if (tag == True || tag == False) {
    VariantPListValue.kind = PListValue::Kind::Boolean;
    VariantPListValue.boolean = tag == True;
    return decodeEntities(key);
  }

  searched = 0;
  size_t close;
  while ((close = findFresh(rest, kClose[tag], searched)) == std::string::npos) {
    if (atEnd()) return {};
    searched = rest.size();
    rest += readLine();
  }
  rest.resize(close);

  PListValue& v = VariantPListValue;
  if (tag == Integer) {
    v.kind = PListValue::Kind::Number;
    v.number = textToNumber(rest);
    v.plainInteger = isPlainInteger(rest);
    v.text = std::move(rest);
  } else if (tag == String) {
    v.text = decodeEntities(rest);
  } else {
    v.text = std::move(rest);  // a dict's inner text stays raw
  }
  return decodeEntities(key);
}

}  // namespace torvek::PListAccess
