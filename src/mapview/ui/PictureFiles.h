#pragma once
// Reading picture files for display: 16-bit TGA files, and any picture file
// Qt can read (BMP, PNG, JPEG, ...) or that is a PICT. Paths are absolute;
// an empty path with interactive set asks for the file with an open dialog.
// Both routines set gLastLoadedFileName and gLastLoadedAbsolutePath once
// they have the file, even when it then turns out not to be a picture, and
// answer nullptr for every failure; with interactive set they tell the user
// why through the dialog seam (a cancelled dialog or no file is no failure
// to tell).

#include <string>

#include "platform/Picture.h"

namespace torvek {

// A 16-bit uncompressed TGA file as a new picture whose white is
// transparent. A file whose pixels are cut short is refused with the
// decoder's message whether interactive is set or not.
platform::PicturePtr TGAtoPicture(const std::string& path, bool interactive);

// Any picture file readPictureFile reads, as a new picture (transparency
// off). The dialog offers BMP files first, then any file.
platform::PicturePtr ReadPicture(const std::string& path, bool interactive);

// The picture reader: any format Qt reads, and PICT. A file named as a PICT
// goes to the PICT reader first, any other to Qt first, and the other one
// is tried when the first cannot read the file (the PICT reader never reads
// anything but PICT). nullptr when neither can; never a message.
platform::PicturePtr readPictureFile(const std::string& path);

}  // namespace torvek
