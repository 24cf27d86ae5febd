#pragma once
// The BTD window's file commands as plain routines: "Load BTD file",
// "Import from external BTD file...", "Save BTD" and the three Save As
// commands. They talk to the user only through ui() (questions, dialogs,
// messages), read everything into values first and change the document only
// when the read succeeded, so a failed load or import leaves the window as
// it was and a failed save leaves the document and the old file as they
// were. Picture work (the overview of a loaded map) is the window's: after a
// successful load it shows doc.map().overviewPath.

#include <cstdint>
#include <string>

#include "btd/BTDDocument.h"
#include "btd/InstallationList.h"

namespace torvek {

inline constexpr const char* kQuestionUnsavedBTD =
    "Unsaved changes to this BTD file present. Do you want to continue ?";
inline constexpr const char* kImportDialogTitle = "Select an external BTD file for import";
inline constexpr const char* kSaveAsDialogTitle = "Save as new BTD file";
inline constexpr const char* kWarningNotSaved = "Warning: the actual edited BTD-file was not saved.";
inline constexpr const char* kWarningSaveAsFailed = "Warning: saving to a new file failed.";

// "The map 'Hill' has no associated BTD-file in this folder. ..."
std::string questionCreateBTD(const std::string& mapName);
// The prompt of the Save As dialog for a form (4, 5 or 6).
std::string saveAsPrompt(int32_t form);

// The map's state from its data file (map name with ".TXT" in folder): its
// name and size in mega tiles; the size stays 0 by 0 when the file is
// missing or holds no size. Reads nothing else. The map's files (".TXT",
// ".OVM", ".BTD") are found ignoring letter case, as a Linux folder may
// hold "hill.btd" beside "HILL.TXT".
BTDMapState readBTDMapState(const std::string& folder, const std::string& mapName);

// "Load BTD file" for the selected map: reports a map folder that cannot be
// listed (folderProblem); asks before unsaved changes are replaced; reads
// the map's data file and its BTD; offers a new BTD only when the folder
// holds none; reports a BTD that cannot be read, with the reason. Only then
// are map and BTD taken over together, and the enabled checks' messages
// shown. True when the document now holds the map's BTD.
bool actionLoadBTD(BTDDocument& doc, const MapSelection& map);

// "Import from external BTD file...": asks before unsaved changes are
// replaced, then lets the user choose any file and reads it (the map stays
// the one loaded last). True when the document now holds the file's BTD.
bool actionImportBTD(BTDDocument& doc);

// "Save BTD": the document's file in its form. A file whose form was not
// recognised is never overwritten: the command then works as Save As in the
// CC5-binary form, the layout the file was read with. True when saved.
bool actionSaveBTD(BTDDocument& doc, const SaveDialogPresets& presets);

// The Save As commands (form 6 text, 4 CC4-binary, 5 CC5-binary): a save
// dialog, then the write; on success the new file and form are the
// document's. True when saved; a cancelled dialog changes nothing.
bool actionSaveBTDAs(BTDDocument& doc, int32_t form, const SaveDialogPresets& presets);

}  // namespace torvek
