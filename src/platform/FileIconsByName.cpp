#include "platform/FileIconsByName.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

namespace torvek::platform {
namespace {

// The type a name tells by its extension; application/octet-stream when it
// tells none. Only the name is looked at.
QMimeType typeByName(const QFileInfo& info) {
  return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon FileIconsByName::icon(const QFileInfo& info) const {
  // Kinds as the dialog's lister found them, from the entry's status.
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  const QIcon plain = icon(File);
  if (!info.isFile()) return plain;  // a FIFO, a device, a socket
  const QMimeType type = typeByName(info);
  return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), plain));
}

QString FileIconsByName::type(const QFileInfo& info) const {
  if (info.isRoot()) return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
  if (info.isDir()) return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
  if (!info.isFile()) return QCoreApplication::translate("QAbstractFileIconProvider", "Unknown");
  const QMimeType type = typeByName(info);
  return type.comment().isEmpty() ? type.name() : type.comment();
}

FileIconsByName* fileIconsByName() {
  // Never deleted: dialogs and their listers may ask it until the end.
  static auto* icons = new FileIconsByName;
  return icons;
}

}  // namespace torvek::platform
