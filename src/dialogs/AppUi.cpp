/*
 * Passes each question, dialog and progress call of the UI seam on to the window routines that
 * show it; only the file dialogs and the colour picker do work of their own. The three file
 * dialogs share one helper that opens the dialog in the folder kept for its kind and records only
 * a chosen path. The colour picker converts the program's Color to and from QColor and opens over
 * the front window.
 */
#include "dialogs/AppUi.h"

#include <QColorDialog>

#include "core/DialogFolders.h"
#include "core/Settings.h"
#include "dialogs/Prompts.h"
#include "dialogs/WindowProgress.h"
#include "platform/EventLoop.h"
#include "platform/FileDialogs.h"
#include "platform/Window.h"

namespace torvek {

void AppUi::errorMsgBox(const std::string& message) { showMessageBox(message); }

bool AppUi::askUser(const std::string& question) { return askUserInWindow(question); }

bool AppUi::askUserUnsavedChanges(const std::string& question) {
  return askUserUnsavedChangesInWindow(question);
}

int AppUi::askForMapType(const std::string& fileName, int expectedType, int foundType) {
  return askForMapTypeInWindow(fileName, expectedType, foundType);
}

namespace {

// The dialog opens where the user last went for that kind of file, and
// remembers where the user goes now.
std::optional<std::string> askForPath(FileDialogKind kind, const FileDialogRequest& request) {
  Settings& s = appSettings();
  const auto chosen = platform::showFileDialog(kind, withStartFolder(s, kind, request));
  // Only a chosen path is recorded; a cancelled dialog gives nullopt, rememberDialogFolder is not
  // called and the kept folder stays as it was.
  if (chosen) rememberDialogFolder(s, kind, request, *chosen);
  return chosen;
}

}  // namespace

std::optional<std::string> AppUi::openFile(const FileDialogRequest& r) { return askForPath(FileDialogKind::Open, r); }

std::optional<std::string> AppUi::saveFile(const FileDialogRequest& r) { return askForPath(FileDialogKind::Save, r); }

std::optional<std::string> AppUi::selectFolder(const FileDialogRequest& r) {
  return askForPath(FileDialogKind::Folder, r);
}

std::optional<Color> AppUi::selectColor(Color preset, const std::string& prompt) {
  const QColor chosen = QColorDialog::getColor(QColor(preset.red, preset.green, preset.blue),
                                               platform::Window::frontWindow(), QString::fromStdString(prompt));
  // QColorDialog returns an invalid colour when the user cancels, so a cancel comes back as
  // nullopt and never as black.
  if (!chosen.isValid()) return std::nullopt;
  // QColor channels read back as 0 to 255, so these casts to uint8_t lose nothing.
  return Color(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
               static_cast<uint8_t>(chosen.blue()));
}

void AppUi::progressStart(int32_t maximum, const std::string& caption, bool cancellable) {
  progressStartInWindow(maximum, caption, cancellable);
}

void AppUi::progressGo(int32_t value) { progressGoInWindow(value); }

void AppUi::progressClose() { progressCloseWindow(); }

void AppUi::yieldTurn() { platform::yieldToEventLoop(); }

void AppUi::beep() { platform::beep(); }

}  // namespace torvek
