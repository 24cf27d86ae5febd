#pragma once
// The picture that dragged or copied data offers. Another program hands a
// picture over as the bytes of a picture file in each format it offers
// (image/png, image/jpeg, ...), and Qt would decode them on request, on the
// window's thread, however long a large or hostile picture takes: here the
// bytes of the best of them are taken as they are, for a decoder away from
// the window (pictures/ui/PictureFiles.h). Data this program made itself (a
// picture it copied or dragged out) holds its picture already decoded, and
// that is taken as it is.

#include <QByteArray>
#include <string>

#include "platform/Picture.h"

class QMimeData;

namespace torvek::platform {

struct OfferedPicture {
  PicturePtr decoded;  // a picture this program made
  QByteArray bytes;    // or the bytes of a picture file
  std::string format;  // in this format, as Qt's readers name it ("png")

  bool offered() const { return decoded != nullptr || !format.empty(); }
};

// Whether the data offers a picture, without asking for any of its bytes.
bool offersPicture(const QMimeData* data);

// The picture the data offers: the bytes of the best format it offers that
// Qt reads (PNG first, which keeps every pixel, then JPEG, BMP and GIF, then
// any other in the data's own order) or, where it offers no such format, the
// picture it holds decoded; nothing when it offers none (or data is
// nullptr).
OfferedPicture offeredPicture(const QMimeData* data);

}  // namespace torvek::platform
