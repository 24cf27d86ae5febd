#pragma once
// The desktop's modal dialogs to open a file, save a file and choose a
// folder. Each answers an absolute path, or nothing when cancelled; the save
// dialog creates nothing itself.

#include <optional>
#include <string>

#include "core/UiSeam.h"

namespace torvek::platform {

std::optional<std::string> openFileDialog(const FileDialogRequest& request);
std::optional<std::string> saveFileDialog(const FileDialogRequest& request);
std::optional<std::string> selectFolderDialog(const FileDialogRequest& request);

}  // namespace torvek::platform
