#pragma once
// The plain callbacks through which views observe a model object (a list's
// rows, a document): added and removed by id, called in the order added.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace torvek {

template <class Change>
class ListenerList {
 public:
  using Listener = std::function<void(const Change&)>;

  int add(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::make_unique<Listener>(std::move(listener)), false});
    return id;
  }

  // Whether no listener was ever added or all were removed: a notice then
  // need not even be put together.
  bool empty() const { return listeners_.empty(); }

  // While a notice is being told, the listener is only marked: it may be the
  // one running.
  void remove(int id) {
    for (Entry& entry : listeners_) {
      if (entry.id != id) continue;
      if (notifying_ > 0) {
        entry.removed = true;
        hasRemoved_ = true;
      } else {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
      }
      return;
    }
  }

  // Calls every listener with change, without copying them: a listener may
  // remove itself or another (a removed one is not called any more) or add
  // one (called from the next notice on).
  void notify(const Change& change) const {
    if (listeners_.empty()) return;
    const size_t count = listeners_.size();
    struct Round {
      const ListenerList& list;
      explicit Round(const ListenerList& l) : list(l) { ++list.notifying_; }
      ~Round() {
        if (--list.notifying_ == 0 && list.hasRemoved_) {
          std::erase_if(list.listeners_, [](const Entry& e) { return e.removed; });
          list.hasRemoved_ = false;
        }
      }
    } round(*this);
    for (size_t i = 0; i < count; ++i) {
      // The listener itself stays where it is when the vector grows.
      if (listeners_[i].removed) continue;
      const Listener* listener = listeners_[i].listener.get();
      (*listener)(change);
    }
  }

 private:
  struct Entry {
    int id;
    std::unique_ptr<Listener> listener;
    bool removed;
  };
  // Mutable so that a notice may end with the removals made while it ran.
  mutable std::vector<Entry> listeners_;
  mutable int notifying_ = 0;
  mutable bool hasRemoved_ = false;
  int nextId_ = 1;
};

}  // namespace torvek
