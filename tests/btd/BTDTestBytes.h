#pragma once
// Builds BTD files byte by byte for the tests, straight from the layout and
// independent of the writers under test.

#include <cstdint>
#include <string>
#include <vector>

namespace torvek::test {

struct RawVL {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t points = 0;
  std::string name;  // put into the 21-byte field as given (may fill it)
  uint8_t exit = 0xFF;
};

inline std::string rawField(const std::string& text, size_t size) {
  std::string f = text.substr(0, size);
  f.resize(size, '\0');
  return f;
}

// A complete binary BTD with `slotCount` record slots (10 or 16).
inline std::string rawBinaryBTD(int slotCount, uint8_t index, const std::vector<RawVL>& vls, const std::string& mapName,
                                const std::string& allied, const std::string& axis) {
  std::string b("\x36\x07\x31\x01", 4);
  b += static_cast<char>(index);
  for (int i = 0; i < slotCount; ++i) {
    std::string rec(32, '\0');
    if (i < static_cast<int>(vls.size())) {
      const RawVL& v = vls[i];
      rec[0] = static_cast<char>(v.x);
      rec[1] = static_cast<char>(v.y);
      rec[4] = static_cast<char>(v.points);
      rec.replace(8, 21, rawField(v.name, 21));
      rec[29] = static_cast<char>(v.exit);
    }
    b += rec;
  }
  b += rawField(mapName, 9);
  b += rawField(allied, 4096);
  b += rawField(axis, 4096);
  return b;
}

// Lines joined with CR LF after each.
inline std::string crlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace torvek::test
