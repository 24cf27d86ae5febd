/*
 * Passes the system clipboard's data to the mime helpers for its picture and files, and puts a
 * picture on it; without a clipboard, reads answer empty.
 */
#include "platform/PictureClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/MimeFiles.h"

namespace torvek::platform {

OfferedPicture clipboardPicture() {
  QClipboard* clip = QGuiApplication::clipboard();
  return clip ? offeredPicture(clip->mimeData()) : OfferedPicture{};
}

void setClipboardPicture(const Picture& picture) {
  // The stored image goes over, not drawable(), so white stays opaque.
  if (QClipboard* clip = QGuiApplication::clipboard()) clip->setImage(picture.image());
}

std::vector<std::string> clipboardFiles() {
  QClipboard* clip = QGuiApplication::clipboard();
  return clip ? localFilePaths(clip->mimeData()) : std::vector<std::string>{};
}

}  // namespace torvek::platform
