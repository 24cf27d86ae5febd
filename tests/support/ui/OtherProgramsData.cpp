/*
 * A QMimeData that lists the offered types, plus Qt's decoded picture type when any offered type
 * is one QImageReader reads; that type is decoded only when asked for, and each request is
 * counted.
 */
#include "support/ui/OtherProgramsData.h"

#include <QImage>
#include <QImageReader>

namespace torvek::test {
namespace {

const QString kDecoded = QStringLiteral("application/x-qt-image");

}  // namespace

QStringList OtherProgramsData::formats() const {
  // The decoded picture too, where a format Qt reads is offered.
  const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
  QStringList types;
  bool picture = false;
  for (const auto& [type, bytes] : offered_) {
    types << type;
    picture = picture || readable.contains(type.toLatin1());
  }
  if (picture) types << kDecoded;
  return types;
}

QVariant OtherProgramsData::retrieveData(const QString& type, QMetaType wanted) const {
  if (type == kDecoded) {
    ++decodings_;
    for (const auto& [offeredType, bytes] : offered_) {
      // Only image/ types, in offered order; the first that decodes wins, so text then image/png
      // yields the PNG. The request counts even when nothing decodes.
      if (!offeredType.startsWith(QStringLiteral("image/"))) continue;
      const QImage image = QImage::fromData(bytes);
      if (!image.isNull()) return image;
    }
    return {};
  }
  for (const auto& [offeredType, bytes] : offered_)
    if (offeredType == type) return bytes;
  // Types that were not offered go to the base class.
  return QMimeData::retrieveData(type, wanted);
}

}  // namespace torvek::test
