#pragma once
// The local files that dragged or copied data names (its file URLs), as a
// file manager offers them in a drag or on the clipboard.

#include <string>
#include <vector>

class QMimeData;

namespace torvek::platform {

// The paths of the local files among the data's URLs, in their order;
// empty when it names none (or data is nullptr).
std::vector<std::string> localFilePaths(const QMimeData* data);

}  // namespace torvek::platform
