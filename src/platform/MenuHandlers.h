#pragma once
// Menu handlers bound by item name. A handler answers whether it handled the
// command; one bound to an item array's name receives the chosen element's
// index. A window and the application each keep one table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace torvek {
class MenuItem;
}

namespace torvek::platform {

class MenuHandlers {
 public:
  using Handler = std::function<bool(int32_t index)>;

  // Binds name to handler, replacing an earlier binding of that name.
  void add(const std::string& name, std::function<bool()> handler);
  // For item arrays: the handler receives the element's index.
  void addArray(const std::string& name, std::function<bool(int32_t)> handler);
  void remove(const std::string& name);

  bool has(const std::string& name) const;
  // Runs the handler bound to item's name: its answer, or nothing when no
  // handler is bound. Items outside arrays pass index 0.
  std::optional<bool> run(const MenuItem& item) const;

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace torvek::platform
