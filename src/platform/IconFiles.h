#pragma once
// An icon drawn at several sizes, one square picture file a size, that reads
// a file only when a size it serves is asked for. Asked for any size, it
// answers as a QIcon given every file with addFile would (which reads them
// all at once): the same sizes available, the same picture for each size
// asked, in every mode.

#include <QIcon>
#include <QString>
#include <vector>

namespace torvek::platform {

// pattern names the file of each size with %1 (":/icons/app-%1.png").
QIcon iconFromFiles(const QString& pattern, const std::vector<int>& sizes);

}  // namespace torvek::platform
