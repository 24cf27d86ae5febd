#pragma once
// Menu handlers bound by item name. A handler answers whether it handled the
// command; one bound to an item array's name receives the chosen element's
// index. A window and the application each keep one table.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace torvek {
class MenuBarModel;
class MenuItem;
}

namespace torvek::platform {

// A handler bound to a name that no menu bar of its window (or, for the
// application, of the program) holds: a fault of the code that binds it,
// reported at the binding rather than by a menu item that silently does
// nothing.
class UnknownMenuItem : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Whether one of bars (nullptr entries are skipped) holds an item of that
// name (item arrays: any element).
bool menuBarsHold(const std::vector<MenuBarModel*>& bars, const std::string& name);

class MenuHandlers {
 public:
  using Handler = std::function<bool(int32_t index)>;

  // Binds name to handler, replacing an earlier binding of that name.
  void add(const std::string& name, std::function<bool()> handler);
  // For item arrays: the handler receives the element's index.
  void addArray(const std::string& name, std::function<bool(int32_t)> handler);
  void remove(const std::string& name);

  bool has(const std::string& name) const;
  // The bound names, sorted.
  std::vector<std::string> names() const;
  // Runs the handler bound to item's name: its answer, or nothing when no
  // handler is bound. Items outside arrays pass index 0.
  std::optional<bool> run(const MenuItem& item) const;

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace torvek::platform
