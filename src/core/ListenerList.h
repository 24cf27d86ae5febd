#pragma once
// The plain callbacks through which views observe a model object (a list's
// rows, a document): added and removed by id, called in the order added.

#include <functional>
#include <utility>
#include <vector>

namespace torvek {

template <class Change>
class ListenerList {
 public:
  using Listener = std::function<void(const Change&)>;

  int add(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }

  void remove(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  // Calls every listener with change. They run from a copy, so a listener
  // may remove itself or add another.
  void notify(const Change& change) const {
    if (listeners_.empty()) return;
    if (listeners_.size() == 1) {
      const Listener only = listeners_.front().second;
      only(change);
      return;
    }
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second(change);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace torvek
