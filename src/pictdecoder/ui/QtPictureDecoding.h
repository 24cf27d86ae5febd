#pragma once
// Decoding a picture file of a format Qt reads, in the picture decoder
// program: from the open file, read no further than the length the editor
// opened it with, in the format the editor found in its head, into a
// picture the editor can show as it is: of 8 bits a pixel where the file's
// is (grey, or up to 256 colours), else of 32 bits, with alpha where the
// picture has it. A
// JPEG, GIF or BMP file that ends before its picture does is damaged
// (pictures/PictureFileEnd.h), not shown in part, and so is a JPEG whose
// scan's data stops before its end marker. The pixels a BMP's run-length
// data skips are colour 0.

#include <QImage>
#include <QByteArray>
#include <cstdint>

#include "decoderprocess/DecoderProgram.h"

namespace torvek {

struct QtPictureDecoded {
  DecoderStatus status = DecoderStatus::Damaged;
  QImage image;  // Ok: Format_RGB32, Format_ARGB32, Format_Grayscale8 or Format_Indexed8
  int64_t width = 0;   // TooLarge: the size over the limits
  int64_t height = 0;
  QByteArray why;  // Unreadable: the system's reason
};

// The picture in the first length bytes of the file open as descriptor fd.
QtPictureDecoded decodeQtPicture(int fd, uint64_t length, const QByteArray& format);

}  // namespace torvek
