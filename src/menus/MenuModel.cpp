/*
 * Implements the menu tree and its change notices. Each MenuItem owns its children through
 * unique_ptr and keeps raw pointers to its parent and its bar. A setter that really changes a
 * value sends ItemChanged to the bar's listeners, and insert sends StructureChanged. Items not yet
 * attached to a bar have bar_ null and change silently. Array elements are ordinary items that
 * share a name and differ by index_; arrayElements collects them across the whole bar, and
 * installArrayElement grows an array past its highest index.
 */
#include "menus/MenuModel.h"

#include <algorithm>

namespace torvek {

MenuItem::MenuItem(std::string name, std::string text, MenuItemKind kind)
    : name_(std::move(name)), text_(std::move(text)), kind_(kind) {
  // A Plain item captioned "-" becomes a Separator from construction on; items of any other kind
  // keep their kind.
  if (text_ == "-" && kind_ == MenuItemKind::Plain) kind_ = MenuItemKind::Separator;
}

void MenuItem::changed() {
  // Items not yet attached to a bar notify nobody.
  if (bar_) bar_->notify(MenuBarModel::Change::ItemChanged, this);
}

void MenuItem::setText(std::string text) {
  // An unchanged value returns early, so listeners hear only real changes; the other notifying
  // setters do the same.
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

void MenuItem::setShortcut(std::string shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = std::move(shortcut);
  changed();
}

void MenuItem::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  changed();
}

void MenuItem::setChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  changed();
}

void MenuItem::setVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  changed();
}

// Setting a tag never notifies listeners, unlike the other setters.
void MenuItem::setTag(std::any tag) { tag_ = std::move(tag); }

MenuItem* MenuItem::insert(size_t position, std::unique_ptr<MenuItem> item) {
  // Inserting into any item turns it into a Submenu, even one that was Plain or a Separator.
  kind_ = MenuItemKind::Submenu;  // an item with children opens a submenu
  item->parent_ = this;
  // The new item and everything below it report to this bar.
  std::vector<MenuItem*> pending{item.get()};
  // The walk covers the whole inserted subtree, so a branch built while detached gets this bar on
  // every descendant. Without it, items deeper in the branch would never notify.
  while (!pending.empty()) {
    MenuItem* m = pending.back();
    pending.pop_back();
    m->bar_ = bar_;
    for (auto& c : m->children_) pending.push_back(c.get());
  }
  // A position past the end appends. For example, position 9 with 3 children becomes 3.
  position = std::min(position, children_.size());
  MenuItem* raw = item.get();
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  // The notice comes after the item is in place, so listeners already see it in the tree.
  if (bar_) bar_->notify(MenuBarModel::Change::StructureChanged, raw);
  return raw;
}

MenuItem* MenuItem::append(std::unique_ptr<MenuItem> item) { return insert(children_.size(), std::move(item)); }

// Depth first and pre-order: a child is tested before its own descendants, and those before the
// child's later siblings.
MenuItem* MenuItem::find(const std::string& name) {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (MenuItem* inner = c->find(name)) return inner;
  }
  return nullptr;
}

MenuItem* MenuItem::find(const std::string& name, int32_t index) {
  for (auto& c : children_) {
    // An item with no index never matches, because an empty optional compares unequal to any
    // int32_t.
    if (c->name_ == name && c->index_ == index) return c.get();
    if (MenuItem* inner = c->find(name, index)) return inner;
  }
  return nullptr;
}

// The root is a nameless Submenu whose bar_ is set here, so addMenu's append passes this bar on to
// every menu.
MenuBarModel::MenuBarModel() : root_(std::make_unique<MenuItem>("", "", MenuItemKind::Submenu)) {
  root_->bar_ = this;
}

MenuBarModel::~MenuBarModel() = default;

MenuItem* MenuBarModel::addMenu(const std::string& name, const std::string& text) {
  return root_->append(std::make_unique<MenuItem>(name, text, MenuItemKind::Submenu));
}

std::vector<MenuItem*> MenuBarModel::arrayElements(const std::string& name) {
  std::vector<MenuItem*> out;
  std::vector<MenuItem*> pending{root_.get()};
  while (!pending.empty()) {
    MenuItem* m = pending.back();
    pending.pop_back();
    for (auto& c : m->children_) {
      // Only indexed items count; a same-named item outside an array is skipped.
      if (c->name_ == name && c->index_) out.push_back(c.get());
      pending.push_back(c.get());
    }
  }
  // Dereferencing index() is sound because only indexed items were collected. std::sort is not
  // stable, so elements with equal indexes end up in no fixed order.
  std::sort(out.begin(), out.end(), [](MenuItem* a, MenuItem* b) { return *a->index() < *b->index(); });
  return out;
}

MenuItem* MenuBarModel::installArrayElement(std::unique_ptr<MenuItem> item) {
  auto elements = arrayElements(item->name());
  if (elements.empty()) return nullptr;
  MenuItem* last = elements.back();
  MenuItem* holder = last->parent();
  const auto& siblings = holder->children();
  size_t position = 0;
  // Finds the slot just after last among its siblings, so the new item follows it rather than
  // ending up at the end of the holder.
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == last) position = i + 1;
  }
  // Example: elements with indexes 0, 1 and 2 give the new item index 3, placed right after
  // element 2.
  item->index_ = *last->index() + 1;
  // The new element is made visible even if it was created hidden.
  item->visible_ = true;
  return holder->insert(position, std::move(item));
}

int MenuBarModel::addListener(Listener listener) {
  // Ids start at 1 and are never reused, so removing one id never drops a listener added later.
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void MenuBarModel::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void MenuBarModel::notify(Change change, MenuItem* item) {
  // Copy: a listener may remove itself.
  auto current = listeners_;
  // Listeners run in the order they were added.
  for (auto& [id, listener] : current) listener(change, item);
}

}  // namespace torvek
