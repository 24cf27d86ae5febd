#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "core/FileTypes.h"
#include "platform/FileDialogFilter.h"
#include "platform/FileIconsByName.h"
#include "platform/Window.h"

namespace torvek::platform {
namespace {

QString startFolder(const FileDialogRequest& r) {
  return r.initialFolder.empty() ? QDir::homePath() : QString::fromStdString(r.initialFolder);
}

// The line of guidance, below the file list.
void addPrompt(QFileDialog& dialog, const std::string& prompt) {
  if (prompt.empty()) return;
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* label = new QLabel(QString::fromStdString(prompt), &dialog);
  label->setObjectName(QStringLiteral("StaticTextPrompt"));
  label->setTextFormat(Qt::PlainText);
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

std::unique_ptr<QFileDialog> buildFileDialog(FileDialogKind kind, const FileDialogRequest& request) {
  auto dialog = std::make_unique<QFileDialog>(Window::frontWindow(), QString::fromStdString(request.title),
                                              startFolder(request));
  // Qt's own dialog everywhere: only it carries the action caption and the
  // line of guidance, and it looks alike on every desktop.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  // Icons by name only: Qt's own would open files to tell their type.
  dialog->setIconProvider(fileIconsByName());
  switch (kind) {
    case FileDialogKind::Open:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogKind::Save:
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setFileMode(QFileDialog::AnyFile);
      break;
    case FileDialogKind::Folder:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
  if (kind != FileDialogKind::Folder) {
    const QStringList filters = qtNameFilters(request.filter);
    dialog->setNameFilters(filters);
    if (kind == FileDialogKind::Save) {
      // A name typed without extension gets the chosen type's ("Hill" is
      // saved as "Hill.BTD"), as desktops do for typed save dialogs.
      std::vector<std::string> suffixes = fileDialogSaveSuffixes(request.filter);
      dialog->setDefaultSuffix(QString::fromStdString(suffixes.front()));
      QFileDialog* d = dialog.get();
      QObject::connect(d, &QFileDialog::filterSelected, d, [d, filters, suffixes](const QString& filter) {
        const qsizetype at = filters.indexOf(filter);
        if (at >= 0 && size_t(at) < suffixes.size()) d->setDefaultSuffix(QString::fromStdString(suffixes[size_t(at)]));
      });
    }
    if (!request.suggestedName.empty()) dialog->selectFile(QString::fromStdString(request.suggestedName));
  }
  if (!request.actionCaption.empty())
    dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(request.actionCaption));
  if (!request.cancelCaption.empty())
    dialog->setLabelText(QFileDialog::Reject, QString::fromStdString(request.cancelCaption));
  addPrompt(*dialog, request.prompt);
  return dialog;
}

std::optional<std::string> showFileDialog(FileDialogKind kind, const FileDialogRequest& request) {
  return answer(*buildFileDialog(kind, request));
}

}  // namespace torvek::platform
