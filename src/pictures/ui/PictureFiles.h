#pragma once
// Reading picture files for display: 16-bit TGA files, and any picture file
// Qt can read (BMP, PNG, JPEG, ...) or that is a PICT. Paths are absolute;
// an empty path with interactive set asks for the file with an open dialog.
// A file is opened once, without waiting on a FIFO or device put in its
// place, and what was opened is judged and read; a path given that cannot
// be read is told (with interactive set), never replaced by a dialog.
// Both routines set gLastLoadedFileName and gLastLoadedAbsolutePath once
// they have the file, even when it then turns out not to be a picture. With
// interactive set they tell the user why a file gives no picture through the
// dialog seam, naming the file (a cancelled dialog or no file is no failure
// to tell).

#include <functional>
#include <string>

#include "pictures/ui/PictureRead.h"
#include "platform/Picture.h"

class QObject;

namespace torvek {

// A 16-bit uncompressed TGA file as a new picture whose white is
// transparent. A file whose pixels are cut short is refused with the
// decoder's message whether interactive is set or not.
platform::PicturePtr TGAtoPicture(const std::string& path, bool interactive);

// Any picture file PictureRead reads, as a new picture (transparency off).
// The dialog offers BMP files first, then any file. done gets the picture,
// or nullptr, and the path of the file read (empty when there was none); a
// picture is decoded while the event loop runs on (see PictureRead), and a
// decoding the user cancelled gives nullptr without a message. Returns the
// read still under way (a child of owner), or nullptr when done has been
// called already.
using PictureDone = std::function<void(const platform::PicturePtr& picture, const std::string& path)>;
PictureRead* ReadPicture(const std::string& path, bool interactive, QObject* owner, PictureDone done);

// The picture reader without dialogs or messages: any format Qt reads, and
// PICT (see PictureRead). A file that is no readable regular file, or an
// empty one, gives no picture. The outcome's refusal says why a file gives
// none where there is more to say than that its format is unknown (it
// cannot be read, it is empty, a PICT file the decoder refused, a picture
// over the limits), for the caller to tell.
PictureRead* readPictureFile(const std::string& path, QObject* owner, PictureRead::Done done);

}  // namespace torvek
