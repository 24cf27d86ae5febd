#pragma once
// Menu bars as plain data: menus, items, captions, shortcuts, states, tags
// and item arrays. One bar object may be shown by several windows at once;
// each window renders it into its own Qt menu bar and follows its changes
// through listeners, so an item's caption and state are the same everywhere.
// Handlers are not kept here: windows and the application bind them by item
// name in the framework layer.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvek {

class MenuBarModel;

enum class MenuItemKind {
  Plain,
  Separator,    // caption "-"
  Submenu,      // a menu (on the bar) or a submenu parent; has children
  Quit,         // the platform's quit item
  Preferences,  // the platform's preferences item
  About,        // the platform's application-menu (About) item
};

class MenuItem {
 public:
  MenuItem(std::string name, std::string text, MenuItemKind kind = MenuItemKind::Plain);

  const std::string& name() const { return name_; }
  MenuItemKind kind() const { return kind_; }
  // Array elements become separators at run time when their caption is set
  // to "-" (the recent lists do this), so the caption decides too.
  bool isSeparator() const { return kind_ == MenuItemKind::Separator || text_ == "-"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // "Cmd+O", "Cmd+Shift+N", "Cmd+,"; empty for none.
  const std::string& shortcut() const { return shortcut_; }
  void setShortcut(std::string shortcut);
  bool autoEnable() const { return autoEnable_; }
  void setAutoEnable(bool on) { autoEnable_ = on; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool checked() const { return checked_; }
  void setChecked(bool on);
  bool visible() const { return visible_; }
  void setVisible(bool on);
  // Index within an item array; nothing for items outside arrays.
  std::optional<int32_t> index() const { return index_; }
  void setIndex(std::optional<int32_t> index) { index_ = index; }
  // A value tag of any type, e.g. the window an entry stands for.
  const std::any& tag() const { return tag_; }
  void setTag(std::any tag);

  MenuItem* parent() const { return parent_; }
  const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }
  // Appends item and returns it; the item belongs to this one from then on.
  MenuItem* append(std::unique_ptr<MenuItem> item);
  MenuItem* insert(size_t position, std::unique_ptr<MenuItem> item);
  // First descendant with this name (depth first), or nullptr.
  MenuItem* find(const std::string& name);
  MenuItem* find(const std::string& name, int32_t index);

 private:
  friend class MenuBarModel;
  void changed();

  std::string name_;
  std::string text_;
  MenuItemKind kind_;
  std::string shortcut_;
  bool autoEnable_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  std::optional<int32_t> index_;
  std::any tag_;
  MenuItem* parent_ = nullptr;
  MenuBarModel* bar_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

class MenuBarModel {
 public:
  enum class Change { ItemChanged, StructureChanged };
  using Listener = std::function<void(Change, MenuItem*)>;

  MenuBarModel();
  virtual ~MenuBarModel();
  MenuBarModel(const MenuBarModel&) = delete;
  MenuBarModel& operator=(const MenuBarModel&) = delete;

  // The bar's menus are the root's children.
  MenuItem& root() { return *root_; }
  const std::vector<std::unique_ptr<MenuItem>>& menus() const { return root_->children(); }

  MenuItem* addMenu(const std::string& name, const std::string& text);
  MenuItem* find(const std::string& name) { return root_->find(name); }
  // Item of an item array, or nullptr when the array has no such index.
  MenuItem* find(const std::string& name, int32_t index) { return root_->find(name, index); }
  // All elements of an item array, in index order.
  std::vector<MenuItem*> arrayElements(const std::string& name);

  // Installs item as the next element of the array named item->name(): right
  // after the array's last element, with an index one above the highest,
  // visible. Returns it, or nullptr when the bar holds no such array.
  MenuItem* installArrayElement(std::unique_ptr<MenuItem> item);

  int addListener(Listener listener);
  void removeListener(int id);

 private:
  friend class MenuItem;
  void notify(Change change, MenuItem* item);

  std::unique_ptr<MenuItem> root_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace torvek
