#pragma once
// Pictures and files on the system clipboard. (Text goes through
// core/Clipboard.h.)

#include <string>
#include <vector>

#include "platform/MimePictures.h"
#include "platform/Picture.h"

namespace torvek::platform {

// The clipboard's picture: another program's as the bytes it handed over,
// never decoded here (MimePictures.h); nothing when it holds none.
OfferedPicture clipboardPicture();
void setClipboardPicture(const Picture& picture);
// The local files the clipboard names, as a file manager's Copy leaves
// them (file URLs); empty when it names none.
std::vector<std::string> clipboardFiles();

}  // namespace torvek::platform
