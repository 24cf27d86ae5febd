#pragma once
// Whether a picture file of a format whose readers show what they have when
// the file ends early (JPEG, GIF, BMP: a file cut short decodes as a
// picture partly grey or black, without a word) reaches the end its own
// structure gives: a JPEG's end-of-image marker after its scans, the end of
// a GIF's first image (the picture shown), a BMP's pixels (up to the last
// row's own bytes, or the end of its run-length data or of its last row).
// The picture decoder refuses such a file as damaged rather than show part
// of it. Only the structure is walked, through a small window of the file,
// never the pixels decoded.

#include <cstdint>
#include <functional>
#include <string_view>

namespace torvek {

struct PictureFileEnd {
  enum class Kind {
    Whole,     // the structure ends at end, within the file
    CutShort,  // the file ends before its structure does
    Unknown,   // a format not walked here, or a structure the walk does not follow (the decoder judges it)
    Unreadable // a read failed
  };
  Kind kind = Kind::Unknown;
  uint64_t end = 0;  // Whole: where the structure ends (what follows is not the picture's)
  // Whole: the bytes after end that the format's readers read with the
  // picture though it needs none of them (a BMP's last row's padding); the
  // file may lack them.
  uint64_t padding = 0;
};

// Up to size bytes of the file from at into into; how many (fewer only at
// the file's end), or -1 when the read failed.
using FileReadAt = std::function<int64_t(uint64_t at, unsigned char* into, size_t size)>;

// The file of length bytes in the format (as Qt names it: "jpeg", "gif",
// "bmp"; any other is Unknown), read through readAt.
PictureFileEnd pictureFileEnd(std::string_view format, uint64_t length, const FileReadAt& readAt);

}  // namespace torvek
