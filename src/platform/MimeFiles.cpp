#include "platform/MimeFiles.h"

#include <QMimeData>
#include <QUrl>

namespace torvek::platform {

std::vector<std::string> localFilePaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

}  // namespace torvek::platform
