#include "archivetools/ArchiveTarget.h"

#include "files/WriteRefusal.h"

namespace torvek {

std::optional<std::string> askForArchiveTarget(const FileDialogRequest& request) {
  for (;;) {
    const auto target = ui().saveFile(request);
    if (!target) return std::nullopt;
    const std::optional<std::string> why = fileWriteRefusal(*target);
    if (!why) return target;
    if (!ui().askUser(saveElsewhereQuestion(*target, *why))) return std::nullopt;
  }
}

}  // namespace torvek
