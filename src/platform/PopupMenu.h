#pragma once
// Contextual pop-up menus built at run time: items appended in order, shown
// at the mouse pointer; the answer is the chosen item's caption. Captions
// are shown literally, "-" is a separator.
//
// Tests install a chooser, which answers in place of the user so that no
// test ever waits on an open menu.

#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvek::platform {

class PopupMenu {
 public:
  struct Entry {
    std::string caption;
    bool enabled = true;
    bool checked = false;
  };

  void addItem(const std::string& caption, bool enabled = true, bool checked = false);
  void addSeparator() { addItem("-"); }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // Shows the menu at globalPos (the pointer when omitted) and waits for the
  // choice: the caption, or nothing when the user chose none.
  std::optional<std::string> popUp(std::optional<QPoint> globalPos = std::nullopt) const;

  using Chooser = std::function<std::optional<std::string>(const std::vector<Entry>&)>;
  // Answers every popUp() in place of the user while set; empty to unset.
  static void setChooser(Chooser chooser);

 private:
  std::vector<Entry> entries_;
};

}  // namespace torvek::platform
