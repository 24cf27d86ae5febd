#include "platform/MimePictures.h"

#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace torvek::platform {
namespace {

constexpr const char* kPreferred[] = {"image/png", "image/jpeg", "image/bmp", "image/gif"};

// The data's formats that Qt reads (as mime types), the preferred first.
std::vector<QString> readableFormats(const QMimeData& data) {
  const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
  const QStringList offered = data.formats();
  std::vector<QString> formats;
  const auto add = [&](const QString& type) {
    if (readable.contains(type.toLatin1()) && std::find(formats.begin(), formats.end(), type) == formats.end())
      formats.push_back(type);
  };
  for (const char* type : kPreferred)
    if (offered.contains(QLatin1String(type))) add(QLatin1String(type));
  for (const QString& type : offered) add(type);
  return formats;
}

}  // namespace

bool offersPicture(const QMimeData* data) { return data && (data->hasImage() || !readableFormats(*data).empty()); }

OfferedPicture offeredPicture(const QMimeData* data) {
  OfferedPicture out;
  if (!data) return out;
  const std::vector<QString> formats = readableFormats(*data);
  for (const QString& type : formats) {
    const QList<QByteArray> names = QImageReader::imageFormatsForMimeType(type.toLatin1());
    if (names.isEmpty()) continue;
    QByteArray bytes = data->data(type);
    if (bytes.isEmpty()) continue;
    out.bytes = std::move(bytes);
    out.format = names.front().toStdString();
    return out;
  }
  // Another program's data that offers a decoded picture offers the bytes
  // it is decoded from, which Qt reads: without them, the picture is this
  // program's own, held decoded.
  if (formats.empty() && data->hasImage()) out.decoded = Picture::fromImage(qvariant_cast<QImage>(data->imageData()));
  return out;
}

}  // namespace torvek::platform
