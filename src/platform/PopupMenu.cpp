/*
 * Keeps entries in order and runs them as a QMenu there and then, mapping the chosen action back
 * to its caption; a chooser, one static shared by all menus, answers instead while set.
 */
#include "platform/PopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/MenuText.h"

namespace torvek::platform {
namespace {
PopupMenu::Chooser& chooser() {
  static PopupMenu::Chooser c;
  return c;
}
}  // namespace

void PopupMenu::addItem(const std::string& caption, bool enabled, bool checked) {
  entries_.push_back({caption, enabled, checked});
}

void PopupMenu::setChooser(Chooser c) { chooser() = std::move(c); }

std::optional<std::string> PopupMenu::popUp(std::optional<QPoint> globalPos) const {
  if (entries_.empty()) return std::nullopt;
  // The chooser sees every entry, separators included, and its answer is returned as it is.
  if (chooser()) return chooser()(entries_);
  QMenu menu;
  std::vector<std::pair<QAction*, std::string>> actions;
  for (const Entry& e : entries_) {
    if (e.caption == "-") {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(literalMenuText(e.caption));
    a->setEnabled(e.enabled);
    if (e.checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    actions.emplace_back(a, e.caption);
  }
  QAction* chosen = menu.exec(globalPos.value_or(QCursor::pos()));
  // Items with the same caption answer alike.
  for (auto& [a, caption] : actions)
    if (a == chosen) return caption;
  return std::nullopt;
}

}  // namespace torvek::platform
