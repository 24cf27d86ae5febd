/*
 * Shows the save dialog again and again until the user picks a file that may be written, cancels,
 * or declines to choose another name.
 */
#include "archivetools/ArchiveTarget.h"

#include "files/WriteRefusal.h"

namespace torvek {

std::optional<SaveTarget> askForArchiveTarget(const FileDialogRequest& request) {
  for (;;) {
    const auto path = ui().saveFile(request);
    if (!path) return std::nullopt;
    SaveTarget target = saveTargetOf(*path);
    const std::optional<std::string> why = writeRefusal(target);
    if (!why) return target;
    if (!ui().askUser(saveElsewhereQuestion(*path, *why))) return std::nullopt;
  }
}

}  // namespace torvek
