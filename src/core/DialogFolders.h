#pragma once
// Where file and folder dialogs open when their request names no folder: in
// the folder last used for that kind of file, not in the home folder.
//
// A dialog's kind is the first file type of its filter other than "any file"
// ("special/PIX"), so the open and save dialogs of one type share their
// folder; a dialog without such a type (the folder dialogs) is its own kind,
// told by its title, and remembers its own last answer.
//
// The start folder is the first of these that still exists: the folder last
// chosen in a dialog of its kind; the folder last chosen in any dialog (the
// second dialog of a pair opens where the first was answered); the folder
// of the newest file of its kind in the recent-file lists, which outlive the
// run; the newest recent installation. The folders chosen are kept for the
// run only, like gLastFolderSelectedTEX.

#include <string>

#include "core/UiSeam.h"

namespace torvek {

class Settings;

std::string dialogFolderKind(FileDialogKind kind, const FileDialogRequest& request);

// "" when there is no folder to offer (the dialog's own default).
std::string dialogStartFolder(const Settings& settings, FileDialogKind kind, const FileDialogRequest& request);

// request, with its start folder filled in when it names none.
FileDialogRequest withStartFolder(const Settings& settings, FileDialogKind kind, FileDialogRequest request);

// Remembers the user's answer: the chosen folder, or the folder of the
// chosen file.
void rememberDialogFolder(Settings& settings, FileDialogKind kind, const FileDialogRequest& request,
                          const std::string& chosenPath);

}  // namespace torvek
