#pragma once
// Pictures and files on the system clipboard. (Text goes through
// core/Clipboard.h.)

#include <string>
#include <vector>

#include "platform/Picture.h"

namespace torvek::platform {

// The clipboard's picture, or nullptr when it holds none.
PicturePtr clipboardPicture();
void setClipboardPicture(const Picture& picture);
// The local files the clipboard names, as a file manager's Copy leaves
// them (file URLs); empty when it names none.
std::vector<std::string> clipboardFiles();

}  // namespace torvek::platform
