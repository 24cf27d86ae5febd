#include "platform/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "platform/FileDialogFilter.h"

namespace torvek::platform {
namespace {

QString startFolder(const FileDialogRequest& r) {
  return r.initialFolder.empty() ? QDir::homePath() : QString::fromStdString(r.initialFolder);
}

// The request's line of guidance, shown above the dialog's buttons. Only
// Qt's own dialog can carry it.
void addPrompt(QFileDialog& dialog, const FileDialogRequest& r) {
  if (r.prompt.empty()) return;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* label = new QLabel(QString::fromStdString(r.prompt), &dialog);
  label->setObjectName(QStringLiteral("StaticTextPrompt"));
  label->setWordWrap(true);
  grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

std::optional<std::string> answer(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QDir::cleanPath(QFileInfo(files.front()).absoluteFilePath()).toStdString();
}

}  // namespace

std::optional<std::string> openFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title), startFolder(request));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(qtNameFilters(request.filter));
  if (!request.suggestedName.empty()) dialog.selectFile(QString::fromStdString(request.suggestedName));
  addPrompt(dialog, request);
  return answer(dialog);
}

std::optional<std::string> saveFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title), startFolder(request));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(qtNameFilters(request.filter));
  if (!request.suggestedName.empty()) dialog.selectFile(QString::fromStdString(request.suggestedName));
  addPrompt(dialog, request);
  return answer(dialog);
}

std::optional<std::string> selectFolderDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title), startFolder(request));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  addPrompt(dialog, request);
  return answer(dialog);
}

}  // namespace torvek::platform
