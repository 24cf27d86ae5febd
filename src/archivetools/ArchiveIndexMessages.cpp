#include "archivetools/ArchiveIndexMessages.h"

#include "archivetools/FolderListing.h"
#include "core/Cp1252.h"
#include "core/RoutineMessage.h"
#include "core/UiSeam.h"

namespace torvek {

bool showArchiveIndexMessages(const ArchiveIndex& index, const ArchiveIndexTexts& texts,
                              const std::string& archivePath) {
  if (index.error == ArchiveIndexError::EmptyFile) {
    ui().errorMsgBox(routineError(texts.routine, texts.emptyFile + fileNameOfPath(archivePath)));
    return false;
  }
  if (!index.magicMatches) {
    ui().errorMsgBox(routineWarning(texts.routine,
                                    "file format may be wrong, header found: " + bytesForMessage(index.magicFound)));
  }
  switch (index.error) {
    case ArchiveIndexError::None:
      return true;
    case ArchiveIndexError::HeaderEnd:
      ui().errorMsgBox(routineError(texts.routine, texts.headerEnd));
      return false;
    case ArchiveIndexError::CountOutOfBounds:
      ui().errorMsgBox(routineError(texts.routine, "out of bounds: can handle only " +
                                                       std::to_string(kMaxArchiveEntries) + " entries max."));
      return false;
    case ArchiveIndexError::EmptyFile:
      break;
  }
  return false;
}

}  // namespace torvek
