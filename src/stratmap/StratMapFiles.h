#pragma once
// StratMap.txt on disk: the thin file layer around the reader, which works on
// bytes in memory. The document's load and save (StratMapDocument.h) run
// through here.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Settings.h"
#include "core/UiSeam.h"
#include "files/SafeSave.h"
#include "stratmap/StratMapReader.h"

namespace torvek {

// Why the file at path cannot be read as a StratMap.txt, in a message that
// names it: "File not found: '...'." (with " A link that points nowhere."
// for such a link), "Empty file: '...'.", past kStratMapMaxFileBytes
// "'...' was not read: larger than any such file (the editor reads a
// StratMap.txt file of up to 8388608 bytes).", or "Access(2) denied to '...'."
// followed by the reason in a sentence of its own ("Access(2) denied to
// 'StratMap.txt'. Not a regular file but a FIFO.", "... A folder, not a
// file."). Nothing when it can be read. A folder is refused like any other
// item that is no file.
std::optional<std::string> stratMapFileRefusal(const std::string& path);

// Reads the file, or the file named gSyntaxFileNameStratMap inside the folder
// fileOrFolder. The errors name the file: stratMapFileRefusal's, "Access(3)
// denied to '...'." (it cannot be read after all), or the reader's. On
// success the document's path is the file's absolute path.
StratMapReadResult readStratMapFile(const std::string& fileOrFolder, int32_t startVersion,
                                    const Settings& s = appSettings());

// Why a save failed, naming the step that failed: "Failed to create
// StratMap.txt. Nothing was saved." (the temporary file), "Failed to write
// ..." (its data), "Failed to replace ..." (putting it in place). The
// system's reason goes with it as the error's detail. A file written in
// place that was left incomplete is told as such: "Failed to write
// StratMap.txt. The file is incomplete; its old contents are kept in
// '<copy>'."; one that another file took the place of meanwhile
// (SaveFailure::overtaken): "Failed to replace StratMap.txt. Another file
// took its place during the save. The file the save wrote could not get its
// old contents back; they are kept in '<copy>'."
std::string stratMapSaveFailureMessage(const SaveFailure& failure, const std::string& name);

// The open dialog of the import command: "Select an external StratMap.txt
// file for import", the game's TXT type and any file.
FileDialogRequest stratMapImportRequest(const Settings& s = appSettings());
// The save dialog for a new destination: title and prompt "Save StratMap.txt-
// file to new destination", the name suggested, text files.
FileDialogRequest stratMapSaveRequest(const Settings& s = appSettings());

}  // namespace torvek
