#pragma once
// The icons and type names of the file dialogs' entries, judged by an
// entry's name and kind (file, folder) alone. Qt's own provider reads a
// file's first bytes when its name does not tell its type: a name that
// turns into a FIFO between its look and its opening then holds the
// dialog's file lister for good, and the dialog with it. This one never
// opens an entry, so a FIFO or a device in the shown folder is never read.

#include <QFileIconProvider>

namespace torvek::platform {

class FileIconsByName : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

// The one provider every file dialog uses; it lives as long as the program.
FileIconsByName* fileIconsByName();

}  // namespace torvek::platform
