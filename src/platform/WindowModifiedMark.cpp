#include "platform/WindowModifiedMark.h"

#include <QWidget>

#include "core/WindowTitleMark.h"

namespace torvek::platform {

void setWindowModifiedMark(QWidget* window, bool modified) {
  if (!window) return;
  window = window->window();
  const std::string title = window->windowTitle().toStdString();
  const std::string marked = titleWithModifiedMark(title, modified);
  if (marked != title) window->setWindowTitle(QString::fromStdString(marked));
  window->setWindowModified(modified);
}

}  // namespace torvek::platform
