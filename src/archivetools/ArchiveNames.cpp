#include "archivetools/ArchiveNames.h"

#include <cctype>
#include <vector>

#include "core/Cp1252.h"

namespace torvek {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isControl(unsigned char b) { return (b >= 0x01 && b < 0x20) || b == 0x7F; }

// The five bytes Windows-1252 leaves undefined; as characters they would be
// invisible control characters in a file name.
bool isUndefinedCp1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Bytes that would break a path in any name, and the escape byte itself.
bool escapedEverywhere(unsigned char b) {
  return isControl(b) || isUndefinedCp1252(b) || b == '/' || b == '%';
}

// Game bytes (escapes already applied) as a file system name: UTF-8, so that
// file managers show the characters the game shows.
std::string toFileSystemName(std::string_view escaped) { return cp1252ToUtf8(escaped); }

// The game bytes a file system name stands for. A name the codec cannot
// carry back exactly (not UTF-8, or characters Windows-1252 has not) is taken
// as the bytes it is, so no name is ever turned into question marks.
std::string fromFileSystemName(std::string_view name) {
  std::string bytes = utf8ToCp1252(name);
  if (cp1252ToUtf8(bytes) == name) return bytes;
  return std::string(name);
}

void appendEscaped(std::string& out, unsigned char b) {
  out += '%';
  out += kHexDigits[b >> 4];
  out += kHexDigits[b & 0x0F];
}

template <typename Pred>
std::string escapeBytes(std::string_view text, Pred mustEscape) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char b : text) {
    if (mustEscape(b)) {
      appendEscaped(out, b);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// Turns "%XX" back into its byte, but only for the bytes the writer escapes,
// so other uses of "%" in a hand-made name stay as they are.
template <typename Pred>
std::string decodeBytes(std::string_view text, Pred wasEscaped) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const char hi = text[i + 1];
      const char lo = text[i + 2];
      // Only the upper-case form that the writer produces.
      const bool upper = (hi >= '0' && hi <= '9') || (hi >= 'A' && hi <= 'F');
      const bool upperLo = (lo >= '0' && lo <= '9') || (lo >= 'A' && lo <= 'F');
      if (upper && upperLo) {
        const auto b = static_cast<unsigned char>(hexDigitValue(hi) * 16 + hexDigitValue(lo));
        if (wasEscaped(b)) {
          out += static_cast<char>(b);
          i += 2;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

// "#0007 ": the order prefix of a CCImages file name.
bool hasOrderPrefix(std::string_view base) {
  if (base.size() < 6 || base[0] != '#' || base[5] != ' ') return false;
  for (int i = 1; i <= 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(base[i]))) return false;
  }
  return true;
}

bool pixDecodable(unsigned char b) { return escapedEverywhere(b) || b == '#'; }

bool gdgEscaped(unsigned char b) { return escapedEverywhere(b) || b == ' '; }
bool gdgDecodable(unsigned char b) { return gdgEscaped(b) || b == '.'; }

const std::string_view kMarkerPrefix = "TypeCode-";

}  // namespace

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool nameLess(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char: bytes above 127 sort last.
  return a.compare(b) < 0;
}

std::string hexText(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  if (v == 0) return "0";
  std::string out;
  while (v != 0) {
    out.insert(out.begin(), kHexDigits[v & 0x0F]);
    v >>= 4;
  }
  return out;
}

int32_t hexPrefixValue(std::string_view text) {
  uint32_t v = 0;
  for (char c : text) {
    const int d = hexDigitValue(c);
    if (d < 0) break;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(v);
}

std::string zeroPadded(uint64_t value, int width) {
  // Written straight into the one string: archives name up to 1500 entries
  // this way.
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::string out(width > count ? static_cast<size_t>(width - count) : 0, '0');
  while (count > 0) out += digits[--count];
  return out;
}

bool isTgaFileName(std::string_view fileName) {
  if (fileName.size() <= 4) return false;
  std::string_view ext = fileName.substr(fileName.size() - 4);
  return ext[0] == '.' && (ext[1] == 'T' || ext[1] == 't') && (ext[2] == 'G' || ext[2] == 'g') &&
         (ext[3] == 'A' || ext[3] == 'a');
}

std::string nameFromField(std::string_view field) {
  std::string name;
  for (char c : field) {
    if (c != '\0') name += c;
  }
  return name;
}

std::string nameField32(std::string_view name) {
  std::string field(name.substr(0, 32));
  field.resize(32, '\0');
  return field;
}

std::string pixFileBase(std::string_view entryName) {
  if (entryName.empty()) return {};
  std::string base = escapeBytes(entryName, escapedEverywhere);
  if (hasOrderPrefix(base)) base.replace(0, 1, "%23");
  return toFileSystemName(base);
}

std::string pixOrderPrefix(uint32_t index) {
  std::string prefix = "#";
  prefix += zeroPadded(index, 4);
  prefix += ' ';
  return prefix;
}

std::string pixFileBaseWithOrder(std::string_view entryName, uint32_t index) {
  return pixOrderPrefix(index) + pixFileBase(entryName);
}

PixFileEntry pixEntryFromFileName(std::string_view fileName) {
  PixFileEntry e;
  std::string_view base = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
  e.sortKey = std::string(base);
  if (hasOrderPrefix(base)) base.remove_prefix(6);
  e.entryName = decodeBytes(fromFileSystemName(base), pixDecodable);
  return e;
}

std::string gdgEntryFolderName(std::string_view entryName, uint32_t index, int repeat, bool withIndex) {
  std::string folder;
  if (withIndex) {
    folder = zeroPadded(index, 4);
    folder += ' ';
  }
  // (Most entries of a damaged index are nameless: no name to convert.)
  if (!entryName.empty()) {
    std::string name = escapeBytes(entryName, gdgEscaped);
    // Without the index in front, "." and ".." would name this folder or its parent.
    if (!withIndex && (name == "." || name == "..")) name = name == "." ? "%2E" : "%2E%2E";
    folder += toFileSystemName(name);
  }
  if (repeat > 1) {
    folder += ' ';
    folder += std::to_string(repeat);
  }
  return folder;
}

std::string gdgImageFileName(uint32_t imageIndex, int32_t typeCode) {
  return "Img" + zeroPadded(imageIndex, 3) + "-" + hexText(typeCode) + ".tga";
}

std::optional<int32_t> gdgTypeCodeFromFileName(std::string_view fileName) {
  const size_t dash = fileName.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  // The digits run from the "-" to the next "."; a "." before the "-" is
  // part of the name, not the end of the code.
  size_t dot = fileName.find('.');
  if (dot < dash) dot = fileName.find('.', dash);
  const size_t count = dot == std::string_view::npos ? std::string_view::npos : dot - dash;
  const std::string_view digits = fileName.substr(dash + 1, count);
  if (digits.empty()) return std::nullopt;
  return hexPrefixValue(digits);
}

std::string gdgEntryNameFromFolderName(std::string_view folderName, bool withIndex) {
  const size_t wanted = withIndex ? 1 : 0;  // fields counted from 0 here
  size_t field = 0;
  size_t start = 0;
  while (field < wanted) {
    const size_t blank = folderName.find(' ', start);
    if (blank == std::string_view::npos) return "";
    start = blank + 1;
    ++field;
  }
  const size_t end = folderName.find(' ', start);
  const std::string_view word = folderName.substr(start, end == std::string_view::npos ? end : end - start);
  return decodeBytes(fromFileSystemName(word), gdgDecodable);
}

std::string gdgTypeCodeMarkerName(int32_t typeCode) { return std::string(kMarkerPrefix) + hexText(typeCode); }

std::optional<int32_t> gdgTypeCodeFromMarkerName(std::string_view fileName) {
  if (fileName.substr(0, kMarkerPrefix.size()) != kMarkerPrefix) return std::nullopt;
  const std::string_view digits = fileName.substr(kMarkerPrefix.size());
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  for (char c : digits) {
    if (hexDigitValue(c) < 0) return std::nullopt;
  }
  return hexPrefixValue(digits);
}

}  // namespace torvek
