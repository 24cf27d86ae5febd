/*
 * Builds a GIF89a of one full-frame image over a 256-entry grey global table (entry i is i,i,i).
 * Its LZW data holds only 9-bit literal codes, with a clear code at the start and again every 250
 * pixels.
 */
#include "support/GifBytes.h"

#include <algorithm>
#include <vector>

#include "support/PictureBytes.h"

namespace torvek::test {

std::string gifBytes(int width, int height, const std::function<uint8_t(int x, int y)>& index) {
  std::string out = "GIF89a" + le16(uint16_t(width)) + le16(uint16_t(height));
  // 0xF7 sets the global-table flag, 8-bit colour resolution and a table of 2^(7+1) = 256 entries;
  // the zeros are the background index and aspect ratio.
  out += std::string{char(0xF7), 0, 0};  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) out += std::string(3, static_cast<char>(i));
  out += "," + le16(0) + le16(0) + le16(uint16_t(width)) + le16(uint16_t(height));
  // No local table and not interlaced.
  out.push_back(0);
  out.push_back(8);  // the smallest code size
  // Codes of 9 bits: a clear code, then literals, the table cleared again
  // before its codes would need 10 bits.
  constexpr int kClear = 256;
  constexpr int kEnd = 257;
  std::vector<unsigned char> data;
  uint32_t bits = 0;
  int count = 0;
  // Codes are packed least significant bit first, and each whole byte is flushed as soon as it is
  // full.
  const auto put = [&](int code) {
    bits |= uint32_t(code) << count;
    count += 9;
    while (count >= 8) {
      data.push_back(static_cast<unsigned char>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  int sinceClear = 0;
  put(kClear);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // After a clear the decoder's table starts at 258 and gains one entry per code, reaching 512
      // (10 bits) after about 254 codes; clearing after 250 stays below that.
      if (sinceClear == 250) {
        put(kClear);
        sinceClear = 0;
      }
      put(index(x, y));
      ++sinceClear;
    }
  }
  put(kEnd);
  // The last partial byte is written with its high bits zero.
  if (count > 0) data.push_back(static_cast<unsigned char>(bits & 0xFF));
  // Data goes out in sub-blocks of at most 255 bytes, each led by its length.
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t size = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<char>(size));
    out.append(reinterpret_cast<const char*>(data.data() + at), size);
  }
  // An empty sub-block ends the image data, and ';' ends the file.
  out.push_back(0);
  out.push_back(';');
  return out;
}

}  // namespace torvek::test
