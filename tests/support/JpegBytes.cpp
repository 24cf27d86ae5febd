#include "support/JpegBytes.h"

#include <bit>
#include <vector>

#include "support/PictureBytes.h"
#include "support/PictureHeads.h"

namespace torvek::test {
namespace {

void segment(std::string& out, int marker, const std::string& body) { out += jpegSegment(marker, body); }

// Entropy-coded bits, most significant first, with a 0 stuffed after each
// FF byte; the last byte is filled with ones.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<uint8_t>((byte_ << 1) | ((bits >> i) & 1));
      if (++filled_ == 8) flushByte();
    }
  }
  void finish() {
    while (filled_ != 0) put(1, 1);
  }

 private:
  void flushByte() {
    out_.push_back(static_cast<char>(byte_));
    if (byte_ == 0xFF) out_.push_back('\0');
    byte_ = 0;
    filled_ = 0;
  }
  std::string& out_;
  uint8_t byte_ = 0;
  int filled_ = 0;
};

// A Huffman table in which every symbol has a code of the same length: the
// code of a symbol is its place in the list.
std::string sameLengthTable(int tableClass, int length, const std::vector<uint8_t>& symbols) {
  std::string body(1, static_cast<char>(tableClass << 4));
  for (int l = 1; l <= 16; ++l) body.push_back(static_cast<char>(l == length ? symbols.size() : 0));
  for (const uint8_t s : symbols) body.push_back(static_cast<char>(s));
  return body;
}

std::string startOfFrame(int width, int height, int components) {
  std::string body(1, 8);
  body += be16(static_cast<uint16_t>(height));
  body += be16(static_cast<uint16_t>(width));
  body.push_back(static_cast<char>(components));
  for (int c = 1; c <= components; ++c) body += {static_cast<char>(c), 0x11, 0};
  return body;
}

std::string unitQuantisation() { return std::string(1, 0) + std::string(64, 1); }

// The size category of a value and its bits as JPEG codes them.
int category(int v) { return v == 0 ? 0 : std::bit_width(static_cast<unsigned>(v < 0 ? -v : v)); }
uint32_t valueBits(int v, int size) { return static_cast<uint32_t>(v < 0 ? v + (1 << size) - 1 : v); }

}  // namespace

std::string noiseJpeg(int width, int height, int acPerBlock, uint32_t seed) {
  // DC: the 12 size categories, 4-bit codes. AC: end of block, sixteen
  // zeros, then every run of 0 to 15 zeros before a value of size 1 to 10,
  // 8-bit codes.
  std::vector<uint8_t> dcSymbols;
  for (uint8_t s = 0; s < 12; ++s) dcSymbols.push_back(s);
  std::vector<uint8_t> acSymbols{0x00, 0xF0};
  for (int r = 0; r < 16; ++r)
    for (int s = 1; s <= 10; ++s) acSymbols.push_back(static_cast<uint8_t>((r << 4) | s));
  std::vector<int> acCode(256, -1);
  for (size_t i = 0; i < acSymbols.size(); ++i) acCode[acSymbols[i]] = static_cast<int>(i);

  std::string out = "\xFF\xD8";
  segment(out, 0xDB, unitQuantisation());
  segment(out, 0xC0, startOfFrame(width, height, 3));
  segment(out, 0xC4, sameLengthTable(0, 4, dcSymbols));
  segment(out, 0xC4, sameLengthTable(1, 8, acSymbols));
  std::string scan(1, 3);
  for (int c = 1; c <= 3; ++c) scan += {static_cast<char>(c), 0x00};
  scan += {0, 63, 0};
  segment(out, 0xDA, scan);

  uint32_t x = seed * 2654435761u + 1;
  const auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  BitWriter bits(out);
  const long blocks = long((width + 7) / 8) * long((height + 7) / 8);
  int previous[3] = {0, 0, 0};
  for (long b = 0; b < blocks; ++b) {
    for (int c = 0; c < 3; ++c) {
      const int dc = static_cast<int>(next() % 1024) - 512;
      const int diff = dc - previous[c];
      previous[c] = dc;
      const int dcSize = category(diff);
      bits.put(static_cast<uint32_t>(dcSize), 4);
      bits.put(valueBits(diff, dcSize), dcSize);
      // acPerBlock values at random places in frequency order.
      int at = 0;
      for (int n = 0; n < acPerBlock && at < 63; ++n) {
        int run = static_cast<int>(next() % 8);
        if (at + run >= 63) break;
        at += run + 1;
        const int v = static_cast<int>(next() % 200) - 100;
        const int value = v == 0 ? 1 : v;
        const int size = category(value);
        bits.put(static_cast<uint32_t>(acCode[(run << 4) | size]), 8);
        bits.put(valueBits(value, size), size);
      }
      if (at < 63) bits.put(static_cast<uint32_t>(acCode[0x00]), 8);
    }
  }
  bits.finish();
  out += "\xFF\xD9";
  return out;
}

std::string emptyBandScansJpeg(int width, int height, int scans) {
  // DC: only size 0, a 1-bit code. AC: the runs of 2^r to 2^(r+1)-1 empty
  // blocks (r = 0 to 14), 4-bit codes.
  std::vector<uint8_t> runSymbols;
  for (int r = 0; r <= 14; ++r) runSymbols.push_back(static_cast<uint8_t>(r << 4));
  std::string out = "\xFF\xD8";
  segment(out, 0xDB, unitQuantisation());
  segment(out, 0xC2, startOfFrame(width, height, 1));
  segment(out, 0xC4, sameLengthTable(0, 1, {0}));
  segment(out, 0xC4, sameLengthTable(1, 4, runSymbols));
  const long blocks = long((width + 7) / 8) * long((height + 7) / 8);
  const auto scanHead = [&out](int ss, int se) { segment(out, 0xDA, std::string{1, 1, 0x00, char(ss), char(se), 0}); };
  scanHead(0, 0);
  {
    BitWriter bits(out);
    for (long b = 0; b < blocks; ++b) bits.put(0, 1);
    bits.finish();
  }
  for (int s = 0; s < scans; ++s) {
    scanHead(1, 63);
    BitWriter bits(out);
    for (long left = blocks; left > 0;) {
      const long run = left < 32767 ? left : 32767;
      const int r = std::bit_width(static_cast<unsigned long>(run)) - 1;
      bits.put(static_cast<uint32_t>(r), 4);
      bits.put(static_cast<uint32_t>(run - (long{1} << r)), r);
      left -= run;
    }
    bits.finish();
  }
  out += "\xFF\xD9";
  return out;
}

}  // namespace torvek::test
