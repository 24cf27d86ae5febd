#pragma once
// The modal dialogs to open a file, save a file and choose a folder. Each
// answers an absolute path, or nothing when cancelled; the save dialog
// creates nothing itself. They show the request's title, action caption,
// line of guidance, filter (file-type names), start folder and suggested
// name.

#include <memory>
#include <optional>
#include <string>

#include "core/UiSeam.h"

class QFileDialog;

namespace torvek::platform {

std::optional<std::string> openFileDialog(const FileDialogRequest& request);
std::optional<std::string> saveFileDialog(const FileDialogRequest& request);
std::optional<std::string> selectFolderDialog(const FileDialogRequest& request);

enum class FileDialogKind { Open, Save, Folder };
// The dialog the functions above show, not yet shown.
std::unique_ptr<QFileDialog> buildFileDialog(FileDialogKind kind, const FileDialogRequest& request);

}  // namespace torvek::platform
