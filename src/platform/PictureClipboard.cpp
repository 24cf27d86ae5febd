#include "platform/PictureClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace torvek::platform {

PicturePtr clipboardPicture() {
  QClipboard* clip = QGuiApplication::clipboard();
  if (!clip) return nullptr;
  return Picture::fromImage(clip->image());
}

void setClipboardPicture(const Picture& picture) {
  if (QClipboard* clip = QGuiApplication::clipboard()) clip->setImage(picture.image());
}

}  // namespace torvek::platform
