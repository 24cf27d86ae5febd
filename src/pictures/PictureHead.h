#pragma once
// What the head of a picture file of a format Qt reads tells before the
// picture is decoded: the format, as Qt's readers would find it in the
// bytes, and the picture's size, as the format's Qt reader gives it before
// decoding. Only the formats' own header fields are read (a PNG's signature
// and IHDR, a JPEG's markers up to its first scan, a GIF's screen and first
// image descriptor, a BMP's file and info headers, ...): nothing is
// inflated, decompressed or decoded, so reading a head costs no more than
// its bytes however the file was made (a PNG whose text chunks inflate to
// gigabytes is read as quickly as any other). The formats are those Qt reads
// on this system: PNG, BMP (and its headerless form DIB), PBM, PGM, PPM, XBM
// and XPM of its own, and GIF, JPEG and the icon formats of its plugins.
//
// Where this differs from Qt's own readers, by design: a PNG's size is its
// IHDR's, where Qt first reads (and inflates) every chunk before the image
// data; whether those chunks read is the decoder's to tell. A BMP stored top
// row first has its true height, where Qt gives it a size that is none.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvek {

struct PictureHeadSize {
  int64_t width = 0;
  int64_t height = 0;
  bool operator==(const PictureHeadSize&) const = default;
};

struct PictureHead {
  // As Qt names it ("png", "jpeg", "gif", "bmp", "dib", "ico", "pbm", "pgm",
  // "ppm", "xbm", "xpm"); empty when the bytes are in none of the formats.
  std::string format;
  // Found by the format's own mark in the bytes (pictureFormatSigned), not
  // by the name.
  bool marked = false;
};

// The format of the bytes: found by what they hold first, in the order Qt
// tries its readers, and failing that the one named for them (namedFormat:
// a file's extension, or the format a picture was handed over in) when its
// reader takes them: a DIB's always (it has no mark), a GIF's when they
// read as a GIF up to the first byte of its first image's data.
PictureHead pictureHeadFormat(std::span<const unsigned char> bytes, std::string_view namedFormat);

// Whether the bytes, the head of a file of fileSize bytes in the format
// pictureHeadFormat found, are of that format beyond doubt, so that a file
// that gives no picture is a damaged file of the format rather than a file
// of another kind that passes for one: they bear the format's own mark, or,
// in a format without one, hold a whole header of it: all the numbers of a
// PBM's, PGM's or PPM's header, an XPM's first string, or an icon directory
// whose first entry leads, within the file, to where that icon's own header
// (a BMP info header or a PNG signature) begins. (A TGA file's head passes
// for an icon directory, but leads to no such header.)
bool pictureHeadConclusive(std::span<const unsigned char> bytes, std::string_view format, uint64_t fileSize);

// The picture's size that the bytes, a file's head in the format, give;
// nothing when they give none (a damaged header, or one cut short by the
// end of the bytes). A size is what the header says: the limits
// (PictureLimits.h) are its reader's to apply.
std::optional<PictureHeadSize> pictureHeadSize(std::span<const unsigned char> bytes, std::string_view format);

}  // namespace torvek
