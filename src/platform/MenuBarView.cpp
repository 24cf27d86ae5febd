/*
 * Mirrors a MenuBarModel into one window's QMenuBar. Each model item gets a QAction, and a submenu
 * also gets a QMenu; both are kept in maps keyed by item pointer. A model listener refreshes an
 * item's caption and states when it changes, and inserts new items at their place among their
 * siblings. Shortcuts are not put on the actions: rebuildShortcuts makes one window QShortcut per
 * distinct shortcut text. Choosing an item and typing a shortcut both run the application's
 * enabling pass, then check the item and its ancestors before dispatching. shortcutOf_ records
 * each item's shortcut, so refresh can tell when the shortcuts must be rebuilt.
 */
#include "platform/MenuBarView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "platform/Application.h"
#include "platform/MenuText.h"
#include "platform/Window.h"

namespace torvek::platform {
namespace {

bool showsAsSeparator(const MenuItem& item) {
  return item.kind() != MenuItemKind::Submenu && item.isSeparator();
}

bool visibleInTree(const MenuItem* item) {
  // The walk stops below the root, so the root's own flags never count; a null item counts as
  // visible.
  for (; item && item->parent(); item = item->parent())
    if (!item->visible()) return false;
  return true;
}

bool enabledInTree(const MenuItem* item) {
  for (; item && item->parent(); item = item->parent())
    if (!item->enabled()) return false;
  return true;
}

QAction::MenuRole roleOf(MenuItemKind kind) {
  switch (kind) {
    case MenuItemKind::Quit: return QAction::QuitRole;
    case MenuItemKind::Preferences: return QAction::PreferencesRole;
    case MenuItemKind::About: return QAction::AboutRole;
    default: return QAction::NoRole;
  }
}

template <class F>
void forEachItem(MenuItem& parent, F&& f) {
  for (auto& child : parent.children()) {
    f(*child);
    forEachItem(*child, f);
  }
}

}  // namespace

MenuBarView::MenuBarView(QMenuBar* qbar, MenuBarModel& model, Window* window)
    : QObject(qbar), qbar_(qbar), model_(model), window_(window) {
  build();
  // ItemChanged only updates the item; every other kind of change is treated as a possible new
  // item.
  listenerId_ = model_.addListener([this](MenuBarModel::Change change, MenuItem* item) {
    if (change == MenuBarModel::Change::ItemChanged) {
      refresh(item);
    } else {
      structureChanged(item);
    }
  });
}

MenuBarView::~MenuBarView() {
  model_.removeListener(listenerId_);
  // The shortcuts are children of the window, not of this object, so they are deleted here; a
  // QPointer whose shortcut is already gone yields null, and deleting null does nothing.
  for (auto& s : shortcuts_) delete s.data();
}

QAction* MenuBarView::actionFor(const MenuItem* item) const {
  auto it = actions_.find(item);
  return it == actions_.end() ? nullptr : it->second.data();
}

QMenu* MenuBarView::menuFor(const MenuItem* item) const {
  auto it = menus_.find(item);
  return it == menus_.end() ? nullptr : it->second.data();
}

void MenuBarView::build() {
  for (auto& menu : model_.menus()) addItem(menu.get(), nullptr);
  rebuildShortcuts();
}

QWidget* MenuBarView::containerOf(MenuItem* parent) const {
  if (!parent || parent == &model_.root()) return qbar_;
  return menuFor(parent);
}

void MenuBarView::addItem(MenuItem* item, QAction* before) {
  QWidget* container = containerOf(item->parent());
  // An item whose parent has no QMenu yet gets nothing here; structureChanged turns such a parent
  // into a submenu.
  if (!container) return;
  if (item->kind() == MenuItemKind::Submenu) {
    auto* menu = new QMenu(container);
    QAction* action = menu->menuAction();
    container->insertAction(before, action);
    menus_[item] = menu;
    actions_[item] = action;
    // Only top-level menus run the enabling pass when they open; their submenus can only open
    // after it.
    if (item->parent() == &model_.root())
      connect(menu, &QMenu::aboutToShow, this, &MenuBarView::runEnablePass);
    addChildren(item);
  } else {
    auto* action = new QAction(container);
    action->setMenuRole(roleOf(item->kind()));
    container->insertAction(before, action);
    actions_[item] = action;
    // The lambda keeps the raw item pointer, so the item must outlive its action.
    connect(action, &QAction::triggered, this, [this, item] { choose(item); });
  }
  refresh(item);
}

void MenuBarView::addChildren(MenuItem* parent) {
  for (auto& child : parent->children()) addItem(child.get(), nullptr);
}

void MenuBarView::refresh(MenuItem* item) {
  QAction* action = actionFor(item);
  if (!action) return;
  const bool separator = showsAsSeparator(*item);
  if (item->kind() == MenuItemKind::Submenu) {
    // Only titles on the bar get an access key; submenu titles are shown literally.
    const QString title = item->parent() == &model_.root() ? topLevelTitle(item) : literalMenuText(item->text());
    if (QMenu* menu = menuFor(item)) menu->setTitle(title);
    action->setText(title);
  } else {
    action->setSeparator(separator);
    // A separator with text is drawn as a titled section by some styles.
    action->setText(separator ? QString() : menuActionText(item->text(), item->shortcut()));
    // An item is checkable only while it is checked, so an unchecked item shows no check box.
    action->setCheckable(item->checked());
    action->setChecked(item->checked());
  }
  action->setEnabled(item->enabled());
  // An item without a caption (a free window-list element) shows nothing.
  action->setVisible(item->visible() &&
                     (separator || item->kind() == MenuItemKind::Submenu || !item->text().empty()));
  auto known = shortcutOf_.find(item);
  // Rebuild when the recorded shortcut differs, or when the item is not recorded yet and has a
  // shortcut, as a new element with "Cmd+N" has.
  if (known != shortcutOf_.end() ? known->second != item->shortcut() : !item->shortcut().empty())
    rebuildShortcuts();
}

QString MenuBarView::topLevelTitle(const MenuItem* menu) const {
  // The keys follow the menus' order on the bar.
  QString usedKeys;
  // Every menu before this one is titled again because each key depends on the earlier ones:
  // "View" takes V, so "VLs" gets L.
  for (const auto& m : model_.menus()) {
    const QString title = menuTitleWithAccessKey(m->text(), usedKeys);
    if (m.get() == menu) return title;
  }
  return literalMenuText(menu->text());
}

void MenuBarView::structureChanged(MenuItem* item) {
  // An item that already has an action is already shown.
  if (actionFor(item)) return;
  MenuItem* parent = item->parent();
  if (!parent) return;
  // The parent's plain action is replaced by a submenu in the same place: the action after the old
  // one becomes the insertion point. addItem on the parent then adds all its children, this item
  // included.
  if (parent != &model_.root() && !menuFor(parent)) {
    // A plain item that just got its first child: show it as a submenu now.
    QAction* old = actionFor(parent);
    if (!old) return;
    QWidget* container = containerOf(parent->parent());
    QAction* before = nullptr;
    if (container) {
      const auto list = container->actions();
      const auto at = list.indexOf(old);
      if (at >= 0 && at + 1 < list.size()) before = list[at + 1];
    }
    actions_.erase(parent);
    delete old;
    addItem(parent, before);
    rebuildShortcuts();
    return;
  }
  QAction* before = nullptr;
  const auto& siblings = parent->children();
  bool after = false;
  // The new item goes before the first later sibling that already has an action, or at the end
  // when there is none.
  for (auto& sibling : siblings) {
    if (sibling.get() == item) {
      after = true;
      continue;
    }
    if (after) {
      if (QAction* a = actionFor(sibling.get())) {
        before = a;
        break;
      }
    }
  }
  addItem(item, before);
  rebuildShortcuts();
}

void MenuBarView::rebuildShortcuts() {
  // The whole shortcut table is rebuilt from the model on every call.
  for (auto& s : shortcuts_) delete s.data();
  shortcuts_.clear();
  itemsByShortcut_.clear();
  shortcutOf_.clear();
  forEachItem(model_.root(), [this](MenuItem& item) {
    shortcutOf_[&item] = item.shortcut();
    if (item.shortcut().empty() || item.kind() == MenuItemKind::Submenu) return;
    itemsByShortcut_[item.shortcut()].push_back(&item);
  });
  // Without a window the maps are still filled, but no key is bound.
  if (!window_) return;
  for (auto& [text, items] : itemsByShortcut_) {
    const QKeySequence keys = menuShortcut(text);
    // A shortcut text Qt cannot read binds no key.
    if (keys.isEmpty()) continue;
    auto* shortcut = new QShortcut(keys, window_);
    shortcut->setContext(Qt::WindowShortcut);
    const std::string key = text;
    connect(shortcut, &QShortcut::activated, this, [this, key] { typeShortcut(key); });
    // An ambiguous activation is handled the same way, so typeShortcut picks the item.
    connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, key] { typeShortcut(key); });
    shortcuts_.emplace_back(shortcut);
  }
}

void MenuBarView::runEnablePass() { Application::enableMenuItems(window_, model_); }

bool MenuBarView::choose(MenuItem* item) {
  // The pass runs first so the visibility and enabled checks see current states.
  runEnablePass();
  if (!visibleInTree(item) || !enabledInTree(item)) return false;
  return Application::dispatchMenuItem(window_, *item);
}

bool MenuBarView::typeShortcut(const std::string& shortcut) {
  auto it = itemsByShortcut_.find(shortcut);
  if (it == itemsByShortcut_.end()) return false;
  runEnablePass();
  // The pass may have changed the bar; look the items up again.
  it = itemsByShortcut_.find(shortcut);
  if (it == itemsByShortcut_.end()) return false;
  // Copied, because dispatching may rebuild itemsByShortcut_ while the loop runs.
  const std::vector<MenuItem*> items = it->second;
  // The first item in model order that is visible, enabled and not a separator gets the keys;
  // later items with the same keys are not tried.
  for (MenuItem* item : items) {
    if (visibleInTree(item) && enabledInTree(item) && !showsAsSeparator(*item))
      return Application::dispatchMenuItem(window_, *item);
  }
  return false;
}

}  // namespace torvek::platform
