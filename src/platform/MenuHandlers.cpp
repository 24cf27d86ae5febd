/*
 * Keeps handlers in a table keyed by item name. Plain handlers are wrapped to take an index and
 * ignore it, so run calls every binding the same way with the item's array index. menuBarsHold
 * checks whether any of several bars holds a name.
 */
#include "platform/MenuHandlers.h"

#include <algorithm>

#include "menus/MenuModel.h"

namespace torvek::platform {

bool menuBarsHold(const std::vector<MenuBarModel*>& bars, const std::string& name) {
  return std::any_of(bars.begin(), bars.end(), [&](MenuBarModel* bar) { return bar && bar->find(name); });
}

void MenuHandlers::add(const std::string& name, std::function<bool()> handler) {
  // The wrapper drops the index; binding a name again replaces the earlier handler.
  handlers_[name] = [h = std::move(handler)](int32_t) { return h(); };
}

void MenuHandlers::addArray(const std::string& name, std::function<bool(int32_t)> handler) {
  handlers_[name] = std::move(handler);
}

void MenuHandlers::remove(const std::string& name) { handlers_.erase(name); }

bool MenuHandlers::has(const std::string& name) const { return handlers_.count(name) != 0; }

std::vector<std::string> MenuHandlers::names() const {
  std::vector<std::string> out;
  out.reserve(handlers_.size());
  for (const auto& entry : handlers_) out.push_back(entry.first);
  // The order of unordered_map entries is unspecified, so the names are sorted to give a stable
  // result.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<bool> MenuHandlers::run(const MenuItem& item) const {
  auto it = handlers_.find(item.name());
  if (it == handlers_.end()) return std::nullopt;
  // Copy: the handler may rebind or close the window that owns this table.
  Handler handler = it->second;
  // An item without an index passes 0.
  return handler(item.index().value_or(0));
}

}  // namespace torvek::platform
