#include "core/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace torvek {
namespace {

// 0x80..0x9F; the undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D keep their own
// number so they survive a round trip.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of the non-ASCII UTF-8 sequence at utf8[i], when
// it is the shortest form of a character Windows-1252 has; its length goes
// to length. -1 otherwise: cp1252ToUtf8 would not give the sequence back.
int exactByteAt(std::string_view utf8, size_t i, size_t& length) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  // Windows-1252's characters lie below U+0800 or are written in three
  // bytes; a longer sequence or a stray byte would come back as '?'.
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else {
    return -1;
  }
  if (i + static_cast<size_t>(extra) >= utf8.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    const auto cont = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
    if ((cont & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (cont & 0x3F);
  }
  // An overlong form would come back in fewer bytes.
  const int shortest = cp < 0x80 ? 0 : cp < 0x800 ? 1 : 2;
  if (extra != shortest) return -1;
  length = 1 + static_cast<size_t>(extra);
  return unicodeToCp1252(cp);
}

}  // namespace

size_t writeUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

char32_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
  return byte;
}

int unicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighTable[i] == cp) return 0x80 + i;
  }
  return -1;
}

size_t asciiPrefixLength(std::string_view bytes) {
  // Eight bytes at a time while none has its high bit set, the last few as
  // one word too: most texts are short.
  constexpr uint64_t kHigh = 0x8080808080808080u;
  size_t i = 0;
  uint64_t word = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & kHigh) break;
  }
  if (i == bytes.size()) return i;
  if (i + 8 > bytes.size()) {
    word = 0;
    std::memcpy(&word, bytes.data() + i, bytes.size() - i);
    if (!(word & kHigh)) return bytes.size();
  }
  while (static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

void appendCp1252AsUtf8(std::string& out, std::string_view bytes) {
  size_t i = asciiPrefixLength(bytes);
  out.append(bytes.substr(0, i));
  if (i == bytes.size()) return;
  // At most three bytes for each byte left: room made once and written in
  // place, runs of ASCII copied whole.
  size_t n = out.size();
  out.resize(n + (bytes.size() - i) * 3);
  char* o = out.data();
  while (i < bytes.size()) {
    const size_t run = asciiPrefixLength(bytes.substr(i));
    std::memcpy(o + n, bytes.data() + i, run);
    n += run;
    i += run;
    if (i < bytes.size()) n += writeUtf8(o + n, cp1252ToUnicode(static_cast<unsigned char>(bytes[i++])));
  }
  out.resize(n);
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  appendCp1252AsUtf8(out, bytes);
  return out;
}

std::string utf8ToCp1252(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out += '?';
      ++i;
      continue;
    }
    bool ok = i + static_cast<size_t>(extra) < in.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(in[i + k]);
      if ((cont & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    i += 1 + extra;
    const int byte = unicodeToCp1252(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

bool cp1252CanHold(std::string_view utf8) {
  size_t i = asciiPrefixLength(utf8);
  while (i < utf8.size()) {
    size_t length = 1;
    if (exactByteAt(utf8, i, length) < 0) return false;
    i += length;
    i += asciiPrefixLength(utf8.substr(i));
  }
  return true;
}

bool appendUtf8AsCp1252Exactly(std::string& out, std::string_view utf8) {
  // Never longer than the text: room made once and written in place, runs
  // of ASCII copied whole.
  size_t n = out.size();
  out.resize(n + utf8.size());
  char* o = out.data();
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t run = asciiPrefixLength(utf8.substr(i));
    std::memcpy(o + n, utf8.data() + i, run);
    n += run;
    i += run;
    if (i == utf8.size()) break;
    size_t length = 1;
    const int byte = exactByteAt(utf8, i, length);
    if (byte < 0) {
      out.resize(n);
      return false;
    }
    o[n++] = static_cast<char>(byte);
    i += length;
  }
  out.resize(n);
  return true;
}

std::string hexByteForMessage(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0xF], 'h'};
}

std::string bytesForMessage(std::string_view bytes) {
  const auto shows = [](unsigned char b) {
    // Below the blank, DEL, and the five bytes Windows-1252 leaves undefined.
    return b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
  };
  if (std::all_of(bytes.begin(), bytes.end(), [&](char c) { return shows(static_cast<unsigned char>(c)); }))
    return cp1252ToUtf8(bytes);
  std::string hex;
  for (const char c : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += hexByteForMessage(static_cast<unsigned char>(c));
  }
  return hex;
}

}  // namespace torvek
