#include "platform/WindowModifiedMark.h"

#include <QWidget>

#include "core/WindowTitleMark.h"

namespace torvek::platform {

void setWindowModifiedMark(QWidget* window, bool modified) {
  if (!window) return;
  window = window->window();
  // The state only, not setWindowModified(): Linux window systems draw no
  // modified state, and Qt then wants a "[*]" in the title and warns on every
  // mark. The title carries the mark instead.
  window->setAttribute(Qt::WA_WindowModified, modified);
  const std::string title = window->windowTitle().toStdString();
  const std::string marked = titleWithModifiedMark(title, modified);
  if (marked != title) window->setWindowTitle(QString::fromStdString(marked));
}

}  // namespace torvek::platform
