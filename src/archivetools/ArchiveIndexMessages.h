#pragma once
// What both extractions tell the user about an archive's header and index:
// the reader only reports what it found, the extraction shows it.

#include <string>

#include "archivetools/ArchiveIndex.h"

namespace torvek {

// The texts in which the two extractions' messages differ.
struct ArchiveIndexTexts {
  std::string routine;    // "CC4ImagesToTGA", "GDGExtract"
  std::string emptyFile;  // "empty file: "; the file's name follows
  std::string headerEnd;  // "unexpected end of file in header."
};

// Shows the warning on a wrong magic, then the error that stops the
// extraction, if any. True when the extraction can go on.
bool showArchiveIndexMessages(const ArchiveIndex& index, const ArchiveIndexTexts& texts,
                              const std::string& archivePath);

}  // namespace torvek
