#pragma once
// Pictures on the system clipboard. (Text goes through core/Clipboard.h.)

#include "platform/Picture.h"

namespace torvek::platform {

// The clipboard's picture, or nullptr when it holds none.
PicturePtr clipboardPicture();
void setClipboardPicture(const Picture& picture);

}  // namespace torvek::platform
