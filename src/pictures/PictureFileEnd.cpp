#include "pictures/PictureFileEnd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace torvek {
namespace {

using Kind = PictureFileEnd::Kind;

// The file read forward through a window of it: a byte at a time, or
// skipped over.
class Cursor {
 public:
  Cursor(uint64_t length, const FileReadAt& readAt) : length_(length), readAt_(readAt) {}

  uint64_t at() const { return at_; }
  bool failed() const { return failed_; }
  // The next byte; nothing at the end (or when a read failed).
  std::optional<uint8_t> byte() {
    if (!fill()) return std::nullopt;
    return window_[static_cast<size_t>(at_++ - windowAt_)];
  }
  // Past the next byte of that value, looked for a window at a time (the
  // data of a JPEG's scans is most of its file); false when the file ends
  // first.
  bool skipPast(uint8_t value) {
    while (fill()) {
      const auto from = static_cast<size_t>(at_ - windowAt_);
      const void* found = std::memchr(window_.data() + from, value, windowLength_ - from);
      if (found) {
        at_ = windowAt_ + static_cast<uint64_t>(static_cast<const unsigned char*>(found) - window_.data()) + 1;
        return true;
      }
      at_ = windowAt_ + windowLength_;
    }
    return false;
  }
  // Whether count more bytes are there, passed over.
  bool skip(uint64_t count) {
    if (count > length_ - std::min(at_, length_)) {
      at_ = length_;
      return false;
    }
    at_ += count;
    return true;
  }
  // A number of two bytes, big- or little-endian; nothing at the end.
  std::optional<uint32_t> u16(bool bigEndian) {
    const auto a = byte();
    const auto b = byte();
    if (!a || !b) return std::nullopt;
    return bigEndian ? uint32_t(*a) << 8 | *b : uint32_t(*b) << 8 | *a;
  }
  std::optional<uint32_t> u32le() {
    const auto low = u16(false);
    const auto high = u16(false);
    if (!low || !high) return std::nullopt;
    return *high << 16 | *low;
  }

 private:
  // Whether the window holds the byte at at(), read into it when not; false
  // at the end (or when a read failed).
  bool fill() {
    if (at_ >= length_ || failed_) return false;
    if (at_ >= windowAt_ && at_ < windowAt_ + windowLength_) return true;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(window_.size(), length_ - at_));
    const int64_t got = readAt_(at_, window_.data(), wanted);
    if (got <= 0) {
      // (A file that shrank since it was judged ends where it ends now.)
      failed_ = got < 0;
      length_ = at_;
      return false;
    }
    windowAt_ = at_;
    windowLength_ = static_cast<size_t>(got);
    return true;
  }

  uint64_t length_;
  const FileReadAt& readAt_;
  uint64_t at_ = 0;
  std::array<unsigned char, 65536> window_;
  uint64_t windowAt_ = 0;
  size_t windowLength_ = 0;
  bool failed_ = false;
};

PictureFileEnd cutShort(const Cursor& in) { return {in.failed() ? Kind::Unreadable : Kind::CutShort, 0}; }
PictureFileEnd whole(const Cursor& in) { return {Kind::Whole, in.at()}; }
PictureFileEnd unknown() { return {Kind::Unknown, 0}; }

// JPEG: the start-of-image marker, then marker segments (each with its
// length), the entropy-coded data after each start of scan (in which FF is
// followed by 00 or a restart marker), up to the end-of-image marker. Bytes
// between segments that are no marker are passed over, as the JPEG readers
// pass over them.
PictureFileEnd jpegEnd(Cursor& in) {
  if (in.byte() != 0xFF || in.byte() != 0xD8) return unknown();
  std::optional<uint8_t> marker;
  for (;;) {
    if (!marker) {
      if (!in.skipPast(0xFF)) return cutShort(in);
      std::optional<uint8_t> b;
      while ((b = in.byte()) && *b == 0xFF) {
      }
      if (!b) return cutShort(in);
      marker = b;
    }
    const uint8_t m = *std::exchange(marker, std::nullopt);
    if (m == 0xD9) return whole(in);
    if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // (no segment)
    const auto length = in.u16(true);
    if (!length) return cutShort(in);
    if (*length < 2) return unknown();
    if (!in.skip(*length - 2)) return cutShort(in);
    if (m != 0xDA) continue;
    // The scan's data, up to the marker after it.
    for (;;) {
      if (!in.skipPast(0xFF)) return cutShort(in);
      std::optional<uint8_t> b;
      while ((b = in.byte()) && *b == 0xFF) {
      }
      if (!b) return cutShort(in);
      if (*b == 0x00 || (*b >= 0xD0 && *b <= 0xD7)) continue;
      marker = b;
      break;
    }
  }
}

// GIF's data sub-blocks: each a length byte and as many bytes, up to a
// length of 0.
bool gifSubBlocks(Cursor& in) {
  for (;;) {
    const auto size = in.byte();
    if (!size) return false;
    if (*size == 0) return true;
    if (!in.skip(*size)) return false;
  }
}

// GIF: the header and screen descriptor (and global colour table), then
// extensions up to the first image (its colour table and data sub-blocks),
// the picture its readers show; or up to a trailer before any image.
PictureFileEnd gifEnd(Cursor& in) {
  std::string head;
  for (std::optional<uint8_t> b; head.size() < 6 && (b = in.byte());) head.push_back(static_cast<char>(*b));
  const bool gif = std::string_view("GIF87a").starts_with(head) || std::string_view("GIF89a").starts_with(head);
  if (!gif || head.empty()) return unknown();
  if (head.size() < 6) return cutShort(in);
  if (!in.skip(4)) return cutShort(in);
  const auto packed = in.byte();
  if (!packed || !in.skip(2)) return cutShort(in);
  if ((*packed & 0x80) && !in.skip(3u << ((*packed & 7) + 1))) return cutShort(in);
  for (;;) {
    const auto block = in.byte();
    if (!block) return cutShort(in);
    if (*block == 0x3B) return whole(in);
    if (*block == 0x21) {
      if (!in.byte() || !gifSubBlocks(in)) return cutShort(in);
    } else if (*block == 0x2C) {
      if (!in.skip(8)) return cutShort(in);
      const auto local = in.byte();
      if (!local) return cutShort(in);
      if ((*local & 0x80) && !in.skip(3u << ((*local & 7) + 1))) return cutShort(in);
      if (!in.byte() || !gifSubBlocks(in)) return cutShort(in);
      // Whole once its data has ended, whether a trailer or more images
      // follow or not.
      return whole(in);
    } else {
      return unknown();
    }
  }
}

// BMP's run-length pixels from where in stands: pairs of bytes, row by row
// from the bottom, up to the end-of-bitmap pair (0, 1) or the end of the
// last row, where its readers stop.
PictureFileEnd bmpRunsEnd(Cursor& in, bool fourBits, uint64_t height) {
  uint64_t row = 0;
  for (;;) {
    const auto count = in.byte();
    const auto value = in.byte();
    if (!count || !value) return cutShort(in);
    if (*count != 0) continue;  // a run
    if (*value == 0) {          // the end of a row
      if (++row == height) return whole(in);
      continue;
    }
    if (*value == 1) return whole(in);
    if (*value == 2) {  // a move right and up, which stops in the last row
      const auto right = in.byte();
      const auto up = in.byte();
      if (!right || !up) return cutShort(in);
      row = std::min(row + *up, height - 1);
      continue;
    }
    // Pixels as they are, padded to a 2-byte boundary.
    const uint64_t bytes = fourBits ? (*value + 1u) / 2 : *value;
    if (!in.skip(bytes + (bytes & 1))) return cutShort(in);
  }
}

// BMP: the file header, the picture's header, and its pixels from the
// offset the file header gives: all the rows of an uncompressed picture, or
// run-length data up to its end.
PictureFileEnd bmpEnd(Cursor& in) {
  if (in.byte() != 'B' || in.byte() != 'M') return unknown();
  if (!in.skip(8)) return cutShort(in);
  const auto offset = in.u32le();
  const auto headerSize = in.u32le();
  if (!offset || !headerSize) return cutShort(in);
  uint64_t width = 0;
  uint64_t height = 0;
  uint32_t bits = 0;
  uint32_t compression = 0;
  if (*headerSize == 12) {
    const auto w = in.u16(false);
    const auto h = in.u16(false);
    const auto planes = in.u16(false);
    const auto b = in.u16(false);
    if (!w || !h || !planes || !b) return cutShort(in);
    width = *w;
    height = *h;
    bits = *b;
  } else if (*headerSize >= 40) {
    const auto w = in.u32le();
    const auto h = in.u32le();
    const auto planes = in.u16(false);
    const auto b = in.u16(false);
    const auto c = in.u32le();
    if (!w || !h || !planes || !b || !c) return cutShort(in);
    if (static_cast<int32_t>(*w) <= 0 || *h == 0x80000000u) return unknown();
    width = *w;
    height = static_cast<uint64_t>(std::abs(int64_t(static_cast<int32_t>(*h))));
    bits = *b;
    compression = *c;
  } else {
    return unknown();
  }
  if (width == 0 || height == 0) return unknown();
  if (compression == 1 || compression == 2) {
    if (*offset < in.at()) return unknown();
    if (!in.skip(*offset - in.at())) return cutShort(in);
    return bmpRunsEnd(in, compression == 2, height);
  }
  if (compression != 0 && compression != 3 && compression != 6) return unknown();
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return unknown();
  // Each row padded to 4 bytes, but the pixels end with the last row's own
  // bytes: its padding, which no picture needs, may be missing. (Sides are
  // 32 bits at most, so nothing here overflows.)
  const uint64_t rowBytes = (width * bits + 31) / 32 * 4;
  const uint64_t lastRowBytes = (width * bits + 7) / 8;
  const uint64_t end = uint64_t(*offset) + rowBytes * (height - 1) + lastRowBytes;
  if (end < in.at()) return unknown();
  if (!in.skip(end - in.at())) return cutShort(in);
  PictureFileEnd out = whole(in);
  out.padding = rowBytes - lastRowBytes;
  return out;
}

}  // namespace

PictureFileEnd pictureFileEnd(std::string_view format, uint64_t length, const FileReadAt& readAt) {
  Cursor in(length, readAt);
  if (format == "jpeg" || format == "jpg") return jpegEnd(in);
  if (format == "gif") return gifEnd(in);
  if (format == "bmp") return bmpEnd(in);
  return unknown();
}

}  // namespace torvek
