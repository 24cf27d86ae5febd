#pragma once
// StratMap.txt on disk: the thin file layer around the reader, which works on
// bytes in memory. The document's load and save (StratMapDocument.h) run
// through here.

#include <cstdint>
#include <string>

#include "core/SafeSave.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "stratmap/StratMapReader.h"

namespace torvek {

// Reads the file, or the file named gSyntaxFileNameStratMap inside the folder
// fileOrFolder. The errors name the file: "File not found: '...'.",
// "Access(2) denied to '...'." (not a readable regular file) followed by
// the reason ("Access(2) denied to 'StratMap.txt'. Not a regular file but a
// FIFO."),
// "Access(3) denied to '...'." (cannot be read), "Empty file: '...'.",
// "File too large: '...'." (larger than kStratMapMaxFileBytes), or the
// reader's. On success the document's path
// is the file's absolute path.
StratMapReadResult readStratMapFile(const std::string& fileOrFolder, int32_t startVersion,
                                    const Settings& s = appSettings());

// Why a save wrote nothing, naming the step that failed: "Failed to create
// StratMap.txt. Nothing was saved." (the temporary file), "Failed to write
// ..." (its data), "Failed to replace ..." (putting it in place). The
// system's reason goes with it as the error's detail.
std::string stratMapSaveFailureMessage(SaveStep step, const std::string& name);

// Why the file cannot be written (cannotWriteMessage, with why as
// fileWriteRefusal gives it, core/WriteRefusal.h), offering another
// destination: "... Save it under another name?"
std::string stratMapSaveElsewhereQuestion(const std::string& path, const std::string& why);

// The open dialog of the import command: "Select an external StratMap.txt
// file for import", the game's TXT type and any file.
FileDialogRequest stratMapImportRequest(const Settings& s = appSettings());
// The save dialog for a new destination: title and prompt "Save StratMap.txt-
// file to new destination", the name suggested, text files.
FileDialogRequest stratMapSaveRequest(const Settings& s = appSettings());

}  // namespace torvek
