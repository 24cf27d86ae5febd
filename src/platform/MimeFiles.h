#pragma once
// The local files that dragged or copied data names (its file URLs), as a
// file manager offers them in a drag or on the clipboard.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;

namespace torvek::platform {

// The paths of the local files among the data's URLs, in their order;
// empty when it names none (or data is nullptr).
std::vector<std::string> localFilePaths(const QMimeData* data);

// The path a file URL names on this machine, byte for byte: its
// percent-escapes decoded to the bytes they stand for, whatever their
// encoding, so that a name that is no UTF-8 stays the file's name. Nothing
// for another scheme, another host, a path that is not absolute, or a path
// holding a zero byte, which no file's name can hold (cut there, it would
// name another file).
std::optional<std::string> localPathOfUrl(std::string_view url);

}  // namespace torvek::platform
