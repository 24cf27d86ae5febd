/*
 * Turns an ArchiveIndex into the messages an extraction shows, and checks the output folder.
 * showArchiveIndexMessages reports a file that could not be read or is empty first, then warns on
 * a wrong magic, then shows the error that stops the extraction. outputFolderUsable reports a
 * folder that cannot take new files.
 */
#include "archivetools/ArchiveIndexMessages.h"

#include "archivetools/FolderListing.h"
#include "archivetools/ProblemSentences.h"
#include "core/Cp1252.h"
#include "core/RoutineMessage.h"
#include "core/UiSeam.h"

namespace torvek {

bool showArchiveIndexMessages(const ArchiveIndex& index, const ArchiveIndexTexts& texts,
                              const std::string& archivePath) {
  const std::string name = fileNameOfPath(archivePath);
  // Both cases are reported before the magic check: neither one read a magic, so a wrong-format
  // warning there would be meaningless.
  if (index.error == ArchiveIndexError::Unusable) {
    ui().errorMsgBox(routineError(texts.routine, fileProblemSentence(name, index.problem)));
    return false;
  }
  if (index.error == ArchiveIndexError::EmptyFile) {
    ui().errorMsgBox(routineError(texts.routine, texts.emptyFile + name));
    return false;
  }
  // A wrong magic only warns; it comes before any error, and the extraction still goes on when the
  // index is otherwise whole.
  if (!index.magicMatches) {
    ui().errorMsgBox(routineWarning(texts.routine, name + ": file format may be wrong, header found: " +
                                                       bytesForMessage(index.magicFound)));
  }
  switch (index.error) {
    case ArchiveIndexError::None:
      return true;
    case ArchiveIndexError::HeaderEnd:
      ui().errorMsgBox(routineError(texts.routine, name + ": " + texts.headerEnd));
      return false;
    // For example, an index with a count of 10 that holds only 3 whole entries reads "…: 10
    // entries expected, but 3 found."
    case ArchiveIndexError::IndexEnd:
      ui().errorMsgBox(routineError(texts.routine, name + ": " + texts.indexEnd + ": " + std::to_string(index.count) +
                                                       " entries expected, but " +
                                                       std::to_string(index.entriesInFile) + " found."));
      return false;
    case ArchiveIndexError::CountOutOfBounds:
      ui().errorMsgBox(routineError(texts.routine, name + ": out of bounds: can handle only " +
                                                       std::to_string(kMaxArchiveEntries) + " entries max."));
      return false;
    // These two returned above; they are listed only so that the switch names every value.
    case ArchiveIndexError::Unusable:
    case ArchiveIndexError::EmptyFile:
      break;
  }
  return false;
}

// FolderUse::Write asks whether new files can be created in the folder; the message names only the
// folder's last path part.
bool outputFolderUsable(const std::string& folder, const std::string& routine) {
  const FileProblem problem = folderProblem(folder, FolderUse::Write);
  if (problem == FileProblem::None) return true;
  ui().errorMsgBox(routineError(routine, folderProblemSentence(fileNameOfPath(folder), problem, FolderUse::Write)));
  return false;
}

}  // namespace torvek
