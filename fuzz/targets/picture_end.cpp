// The walk of a JPEG's, GIF's or BMP's structure to its end, which the
// picture decoder uses to refuse a file cut short: whatever the bytes, it
// ends, holds no more memory than its window, and is consistent: a file it
// finds whole is whole up to where it found the end, whatever follows, and
// cut one byte before that end it is cut short; a file it finds cut short
// is whole in no shorter part; padding the readers read after the end is
// only a BMP row's. The first byte picks the format.

#include <cstring>

#include "pictures/PictureFileEnd.h"
#include "support/FuzzSupport.h"

using namespace torvek;
using Kind = PictureFileEnd::Kind;

namespace {

PictureFileEnd endOf(std::string_view format, const std::string& bytes, size_t length) {
  return pictureFileEnd(format, length, [&bytes, length](uint64_t at, unsigned char* into, size_t size) {
    FUZZ_CHECK(at < length && size > 0, "a read outside the file");
    const size_t n = std::min<size_t>(size, length - size_t(at));
    std::memcpy(into, bytes.data() + at, n);
    return static_cast<int64_t>(n);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kFormats[] = {"jpeg", "gif", "bmp"};
  const std::string_view format = kFormats[data[0] % 3];
  const std::string bytes = fuzz::bytesOf(data + 1, size - 1);
  PictureFileEnd end;
  {
    fuzz::AllocationMeter meter;
    end = endOf(format, bytes, bytes.size());
    meter.check(bytes.size(), {.perByte = 0, .fixed = 1024});
  }
  FUZZ_CHECK(end.kind != Kind::Unreadable, "a read that did not fail was told as failed");
  FUZZ_CHECK(end.padding == 0 || (format == "bmp" && end.kind == Kind::Whole && end.padding < 4),
             "padding other than a BMP row's");
  if (end.kind == Kind::Whole) {
    FUZZ_CHECK(end.end > 0 && end.end <= bytes.size(), "the end lies outside the file");
    const PictureFileEnd part = endOf(format, bytes, size_t(end.end));
    FUZZ_CHECK(part.kind == Kind::Whole && part.end == end.end && part.padding == end.padding,
               "the file up to its end is not whole");
    const PictureFileEnd shorter = endOf(format, bytes, size_t(end.end) - 1);
    FUZZ_CHECK(shorter.kind != Kind::Whole, "the file is whole without the last byte of its structure");
  } else if (end.kind == Kind::CutShort) {
    for (const size_t length : {bytes.size() / 2, bytes.size() - std::min<size_t>(bytes.size(), 1)}) {
      FUZZ_CHECK(endOf(format, bytes, length).kind != Kind::Whole, "a part of a file cut short is whole");
    }
  }
  return 0;
}
