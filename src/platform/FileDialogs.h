#pragma once
// The modal dialogs to open a file, save a file and choose a folder. Each
// answers an absolute path, or nothing when cancelled; the save dialog
// creates nothing itself. They show the request's title, action and cancel
// captions, line of guidance, filter (file-type names with readable names),
// start folder and suggested name, over the window the user works in (also
// the second dialog of a pair, when the first has just gone).

#include <memory>
#include <optional>
#include <string>

#include "core/UiSeam.h"

class QFileDialog;

namespace torvek::platform {

using torvek::FileDialogKind;

// The dialog of that kind, shown modally.
std::optional<std::string> showFileDialog(FileDialogKind kind, const FileDialogRequest& request);
// That dialog, not yet shown.
std::unique_ptr<QFileDialog> buildFileDialog(FileDialogKind kind, const FileDialogRequest& request);

}  // namespace torvek::platform
