/*
 * Counts the arrows without a map and asks before dropping them, saves through the undoable save
 * command, then shows either the failure or what the save still has to tell.
 */
#include "stratmap/StratMapSaveCommand.h"

#include "core/UiSeam.h"
#include "stratmap/ArrowsWithoutMap.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {

bool SaveStratMapTXT(StratMapDocument& doc, const std::string& path) {
  const size_t loose = arrowsWithoutMap(doc).size();
  if (loose > 0 && !ui().askUser(arrowsWithoutMapQuestion(static_cast<int32_t>(loose)))) return false;
  std::string told;
  const std::optional<StratMapError> error = saveStratMapCommand(doc, path, loose > 0, &told);
  if (!error) {
    if (!told.empty()) ui().errorMsgBox(told);
    return true;
  }
  // When the failure has a detail, it follows the message after a blank line.
  ui().errorMsgBox(error->detail.empty() ? error->message : error->message + "\n\n" + error->detail);
  return false;
}

}  // namespace torvek
