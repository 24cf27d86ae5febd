#pragma once
// The largest picture a file may ask for. Sizes come from files and are not
// trusted: a side of 0 or less, a side over kMaxPictureSide or more than
// kMaxPicturePixels pixels (256 MB decoded) is refused before anything is
// allocated. The displayable picture has the same pixel bound.

#include <cstdint>
#include <string>
#include <string_view>

#include "decoderprocess/DecoderProgram.h"

namespace torvek {

constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

constexpr bool pictureSizeAllowed(int64_t width, int64_t height) {
  return sizeWithin(width, height, kMaxPictureSide, kMaxPicturePixels);
}

// Which limit a size from a file is over, for the message that refuses it:
// "the picture's size of 32768 x 32768 pixels is over the limit of 16384
// pixels a side", "... is over the limit of 67108864 pixels in all", or "the
// picture's size of 0 x 5 pixels is no picture's size"; empty for an
// allowed size.
std::string pictureSizeLimitText(int64_t width, int64_t height);

// Picture files of other formats (PNG, JPEG, BMP, ...) are bounded by their
// length as well, so that no file, whatever it holds after its header, is
// read for long. Besides the pixels, a file may carry up to
// kPictureFileExtraBytes of other data (colour profiles, text, thumbnails).
// A file is first looked at in its first kPictureHeadBytes bytes for its
// format and, in most files, its size, and refused when it is longer than a
// picture of that format and size can be.
constexpr uint64_t kPictureFileExtraBytes = uint64_t{16} << 20;
constexpr uint64_t kPictureHeadBytes = uint64_t{256} << 10;

// The longest file of the format (the name Qt gives it, such as "png" or
// "jpeg") that can hold a picture of width x height pixels within the size
// limits: the most bytes a pixel of that format can take, uncompressed
// text forms and worst-case compression included, for the pixels, plus
// kPictureFileExtraBytes. A size unknown or not allowed (0 or less) counts
// as the largest picture allowed, and so does any size for a format whose
// file may hold several pictures (GIF, icons), as every one takes room.
uint64_t pictureFileMaxBytes(std::string_view format, int64_t width, int64_t height);

// Whether files of the format (as Qt names it) begin with a mark of their
// own (PNG, JPEG, GIF, BMP): a file that bears it and gives no picture is
// a damaged file of that format. Others (icons, the text forms) are told by
// a few numbers that files of other kinds may share, such as a TGA file's
// head passing for an icon's.
bool pictureFormatSigned(std::string_view format);

// The memory the largest picture allowed takes when decoded at 16 bits a
// channel with alpha (8 bytes a pixel), in MiB: how much a picture decoder
// may allocate.
constexpr int kPictureDecodeMaxMiB = static_cast<int>((kMaxPicturePixels * 8) >> 20);

// The address space the picture decoder program holds itself to: room for
// the largest picture allowed decoded at 16 bits a channel with alpha
// (512 MiB) and its copy at 8 bits (256 MiB), or a JPEG decoder's buffers of
// a progressive picture's coefficients (up to 512 MiB) and the picture,
// and the program with Qt's libraries; the largest such pictures took under
// 0.9 GiB.
constexpr uint64_t kPictureDecoderAddressSpace = uint64_t{2} << 30;

}  // namespace torvek
