#pragma once
// The file a rebuild writes its archive to, asked for as a document's save
// asks: a file that may not be written (a read-only one, a folder, one in a
// folder that takes no new file) is never replaced; the user hears why and
// may choose another name.

#include <optional>
#include <string>

#include "core/UiSeam.h"
#include "files/SaveTarget.h"

namespace torvek {

// The save dialog of request, shown again for as long as the user wants
// another name for a file that cannot be written. The file chosen as judged
// (SaveTarget::asked is its path), for the save that writes it, so that the
// file is looked at once. Nothing when the user cancels the dialog or
// declines to choose another name.
std::optional<SaveTarget> askForArchiveTarget(const FileDialogRequest& request);

}  // namespace torvek
