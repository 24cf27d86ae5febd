#pragma once
// What both extractions tell the user about the files they were given: the
// archive's header and index (the reader only reports what it found, the
// extraction shows it), and the folder chosen for the output.

#include <string>

#include "archivetools/ArchiveIndex.h"

namespace torvek {

// The texts in which the two extractions' messages differ.
struct ArchiveIndexTexts {
  std::string routine;    // "CC4ImagesToTGA", "GDGExtract"
  std::string emptyFile;  // "empty file: "; the file's name follows
  std::string headerEnd;  // "unexpected end of file in header."; the file's name goes first
  std::string indexEnd;   // "unexpected end of file in index"; the name first, the counts after
};

// Shows the warning on a wrong magic, then the error that stops the
// extraction, if any, naming the archive. True when the extraction can go
// on.
bool showArchiveIndexMessages(const ArchiveIndex& index, const ArchiveIndexTexts& texts,
                              const std::string& archivePath);

// The one check of the folder an extraction writes into: false, after the
// error that names it and says why, when no new file can go there.
bool outputFolderUsable(const std::string& folder, const std::string& routine);

}  // namespace torvek
