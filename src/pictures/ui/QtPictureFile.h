#pragma once
// A picture file of a format Qt reads (PNG, JPEG, BMP, GIF, ...), read from
// a file already opened and judged, within the program's limits: the first
// kPictureHeadBytes bytes tell the format and the picture's size, a size
// over the limits is refused before anything is decoded, a file longer than
// a picture of its format and size can be is refused before it is read
// (PictureLimits.h), and one whose head tells no size though its format
// tells sizes is not read on, so that no file keeps the program busy for
// long.
// Qt may take as much memory for a picture as the limits allow, no more.

#include <string>

#include "core/RegularFile.h"
#include "platform/Picture.h"

namespace torvek {

struct QtPictureRead {
  platform::PicturePtr picture;
  // Without a picture: why a file of a format Qt knows was refused, in
  // ReadPicture's words and naming the file (its size, its length); empty
  // when Qt reads no picture from it.
  std::string refusal;
};

// name is the file's name, for the messages and, when the bytes show no
// format, for the format its extension names.
QtPictureRead readQtPicture(RegularFile& file, const std::string& name);

}  // namespace torvek
