/*
 * Builds the text of the MissingControl error and throws it. The header's control() calls it when
 * its typed lookup finds nothing, passing any control of that name but of another kind as found.
 */
#include "platform/Controls.h"

namespace torvek::platform {

void failMissingControl(const QObject* root, const QString& name, int index, const char* kind,
                        const QObject* found) {
  QString what = QStringLiteral("Control \"%1\"").arg(name);
  if (index >= 0) what += QStringLiteral(" [%1]").arg(index);
  what += QStringLiteral(" (%1)").arg(QString::fromUtf8(kind));
  if (found) {
    what += QStringLiteral(" is a %1").arg(QString::fromUtf8(found->metaObject()->className()));
  } else {
    what += QStringLiteral(" not found");
  }
  if (!root) {
    what += QStringLiteral(": no window to look in");
  } else {
    // A widget root is named by its top-level window's class and title. Any other root is named by
    // its own class, with no title.
    const auto* widget = qobject_cast<const QWidget*>(root);
    const QObject* window = widget ? widget->window() : root;
    what += QStringLiteral(" in %1").arg(QString::fromUtf8(window->metaObject()->className()));
    if (widget) what += QStringLiteral(" \"%1\"").arg(widget->window()->windowTitle());
  }
  throw MissingControl(what.toStdString());
}

}  // namespace torvek::platform
