#include "core/PListAccess.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/Cp1252.h"
#include "core/TextNumbers.h"

namespace torvek::PListAccess {
namespace {

// The bytes written as an entity or a character reference: the markup
// characters, and every control character but TAB. A line end in a value
// would otherwise cut its entry line, and the reader could not tell it from
// the file's own line ends.
bool needsEscape(char c) {
  const auto b = static_cast<unsigned char>(c);
  return c == '&' || c == '<' || c == '>' || (b < 0x20 && c != '\t') || b == 0x7F;
}

// Appends text with the bytes above escaped. Most texts hold none of them
// and are appended whole.
void appendEscaped(std::string& out, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), needsEscape)) {
    out += text;
    return;
  }
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        if (needsEscape(c)) {
          out += "&#";
          out += std::to_string(static_cast<unsigned char>(c));
          out += ';';
        } else {
          out.push_back(c);
        }
    }
  }
}

// The character reference ("&#10;", "&#x0A;") at the start of text: its
// UTF-8 bytes and its length, or nothing when text starts with none. NUL,
// surrogates and numbers beyond Unicode are no character.
std::optional<std::pair<std::string, size_t>> characterReference(std::string_view text) {
  if (!text.starts_with("&#")) return std::nullopt;
  const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
  size_t i = hex ? 3 : 2;
  const size_t digitsAt = i;
  uint32_t code = 0;
  // Seven digits hold every character; a longer number is no reference.
  for (; i < text.size() && i - digitsAt < 7; ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    if (digit < 0) break;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  if (i == digitsAt || i >= text.size() || text[i] != ';') return std::nullopt;
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  char utf8[4];
  std::string bytes(utf8, writeUtf8(utf8, code));
  return std::pair{std::move(bytes), i + 1};
}

// One entry line, written straight into out: the value element is its
// opening tag, the escaped text (when there is a closing tag) and that tag.
void writeEntry(std::string& out, std::string_view key, std::string_view open, std::string_view text = {},
                std::string_view close = {}) {
  if (key.empty()) return;
  out += "\t<key>";
  const size_t first = out.size();
  appendEscaped(out, key);
  if (out[first] >= 'a' && out[first] <= 'z') out[first] = static_cast<char>(out[first] - 'a' + 'A');
  out += "</key>\t";
  out += open;
  if (!close.empty()) {
    appendEscaped(out, text);
    out += close;
  }
  out += '\n';
}

// Searches haystack for needle, starting where a match could first include a
// byte appended after `searched` bytes had already been searched in vain. This
// keeps joining many lines linear.
size_t findFresh(std::string_view haystack, std::string_view needle, size_t searched) {
  const size_t from = searched >= needle.size() ? searched - (needle.size() - 1) : 0;
  return haystack.find(needle, from);
}

}  // namespace

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

void decodeEntitiesInto(std::string& out, std::string_view text) {
  out.clear();
  // Most texts hold no entity at all.
  if (text.find('&') == std::string_view::npos) {
    out.assign(text);
    return;
  }
  static constexpr std::array<std::pair<std::string_view, char>, 3> kEntities = {
      {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}}};
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool decoded = false;
    if (text[i] == '&') {
      if (auto reference = characterReference(text.substr(i))) {
        out += reference->first;
        i += reference->second;
        continue;
      }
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
}

std::string decodeEntities(std::string_view text) {
  std::string out;
  decodeEntitiesInto(out, text);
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
  writeEntry(out, key, "<string>", value, "</string>");
}

void WritePListIntegerValue(std::string& out, std::string_view key, int32_t value) {
  writeEntry(out, key, "<integer>", std::to_string(value), "</integer>");
}

void WritePListBoolValue(std::string& out, std::string_view key, bool value) {
  writeEntry(out, key, value ? "<true/>" : "<false/>");
}

std::string_view PListReader::readLine() {
  const size_t start = pos_;
  // The next CR and LF are searched once each, not again for every line
  // before them.
  if (nextLf_ < start) nextLf_ = text_.find('\n', start);
  if (nextCr_ < start) nextCr_ = text_.find('\r', start);
  size_t end = nextLf_ < nextCr_ ? nextLf_ : nextCr_;
  if (end > text_.size()) end = text_.size();
  pos_ = end;
  lineEndAt_ = end;
  if (pos_ < text_.size()) {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return std::string_view(text_).substr(start, end - start);
}

void PListReader::ReadUntilDictBegin() {
  while (!atEnd()) {
    if (readLine().find("<dict>") != std::string_view::npos) return;
  }
}

const std::string& PListReader::ReadPListEntry() {
  // Reset field by field: the buffers keep their room for the next entry.
  PListValue& v = VariantPListValue;
  v.kind = PListValue::Kind::Text;
  v.text.clear();
  v.number = 0;
  v.plainInteger = false;
  v.boolean = false;
  key_.clear();

  // The key line.
  std::string_view key;
  // What follows the key: a view into the file while it is one line, into
  // rest_ once following lines are joined to it.
  std::string_view rest;
  bool joined = false;
  // Inside a string the line end stays, as XML keeps it: a value written
  // with a raw line end reads back as it was.
  const auto joinNextLine = [&](bool keepLineEnd) {
    if (!joined) rest_.assign(rest);
    joined = true;
    if (keepLineEnd) rest_.append(text_, lineEndAt_, pos_ - lineEndAt_);
    rest_ += readLine();
    rest = rest_;
  };
  bool found = false;
  while (!atEnd() && !found) {
    const std::string_view line = readLine();
    const size_t pk = line.find("<key>");
    const size_t pe = line.find("</key>");
    if (pk == std::string_view::npos || pe == std::string_view::npos || pe < 6 || pe < pk + 5) continue;
    found = true;
    key = line.substr(pk + 5, pe - pk - 5);
    // The byte right after "</key>" (the writer's TAB) is dropped, whatever it is.
    if (pe + 7 < line.size()) rest = line.substr(pe + 7);
  }
  if (!found) return key_;

  // The value element: the first opening tag in this fixed order.
  enum Tag { Dict, String, Integer, True, False, None };
  static constexpr std::array<std::string_view, 5> kOpen = {"<dict>", "<string>", "<integer>",
                                                            "<true/>", "<false/>"};
  static constexpr std::array<std::string_view, 3> kClose = {"</dict>", "</string>", "</integer>"};
  Tag tag = None;
  size_t searched = 0;
  size_t valueAt = 0;  // where the value element's content begins in rest
  for (;;) {
    for (int t = Dict; t <= False; ++t) {
      const size_t at = findFresh(rest, kOpen[t], searched);
      if (at != std::string::npos) {
        tag = static_cast<Tag>(t);
        valueAt = at + kOpen[t].size();
        break;
      }
    }
    if (tag != None) break;
    if (atEnd()) return key_;
    searched = rest.size();
    joinNextLine(false);
  }

  if (tag == True || tag == False) {
    v.kind = PListValue::Kind::Boolean;
    v.boolean = tag == True;
    decodeEntitiesInto(key_, key);
    return key_;
  }

  searched = 0;
  size_t close;
  while ((close = findFresh(rest.substr(valueAt), kClose[tag], searched)) == std::string::npos) {
    if (atEnd()) return key_;
    searched = rest.size() - valueAt;
    joinNextLine(tag == String);
  }
  const std::string_view value = rest.substr(valueAt, close);

  if (tag == Integer) {
    v.kind = PListValue::Kind::Number;
    v.number = textToNumber(value);
    v.plainInteger = isPlainInteger(value);
    v.text.assign(value);
  } else if (tag == String) {
    decodeEntitiesInto(v.text, value);
  } else {
    v.text.assign(value);  // a dict's inner text stays raw
  }
  decodeEntitiesInto(key_, key);
  return key_;
}

}  // namespace torvek::PListAccess
