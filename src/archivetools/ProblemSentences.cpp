/*
 * Builds one-line messages of the form name, colon, reason, full stop, for a file or, given its
 * use, for a folder.
 */
#include "archivetools/ProblemSentences.h"

namespace torvek {

std::string fileProblemSentence(const std::string& name, FileProblem problem) {
  return name + ": " + fileProblemText(problem) + ".";
}

std::string folderProblemSentence(const std::string& name, FileProblem problem, FolderUse use) {
  return name + ": " + folderProblemText(problem, use) + ".";
}

}  // namespace torvek
