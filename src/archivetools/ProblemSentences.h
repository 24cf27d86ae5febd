#pragma once
// How the archive tools name a file or folder they cannot use, and why:
// "NAME: <reason>." with the reason in the words of the one check
// (files/FileProblem.h), NAME as the user knows it (the file's name, or an
// entry folder's name and the file's).

#include <string>

#include "files/FileProblem.h"

namespace torvek {

std::string fileProblemSentence(const std::string& name, FileProblem problem);
std::string folderProblemSentence(const std::string& name, FileProblem problem, FolderUse use);

}  // namespace torvek
