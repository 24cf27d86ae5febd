#pragma once
// One command of a StratMap window's gadget side: marks the side busy while
// it runs and shows its messages, giving way quietly when the window went
// while a message box was open. Only the gadget side's own files use it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UiSeam.h"
#include "gadgets/ui/StratMapGadgets.h"

namespace torvek {

class StratMapGadgets::Command {
 public:
  explicit Command(StratMapGadgets& gadgets) : gadgets_(gadgets), alive_(gadgets.alive_), outer_(!gadgets.busy_) {
    gadgets.busy_ = true;
  }
  ~Command() {
    if (outer_ && alive()) gadgets_.busy_ = false;
  }
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The window (and with it the gadget side) still exists.
  bool alive() const { return !alive_.expired(); }

  // Shows each message in turn; False when the window went meanwhile, and
  // then the command must not touch the gadget side again.
  bool show(const std::vector<std::string>& messages) const {
    for (const std::string& m : messages) {
      if (!alive()) return false;
      ui().errorMsgBox(m);
    }
    return alive();
  }

 private:
  StratMapGadgets& gadgets_;
  std::weak_ptr<int> alive_;
  bool outer_;  // the command that made the side busy, not one it runs
};

// The open dialog of the "Add ..." commands for the archive usually named
// fileName; nothing when cancelled.
std::optional<std::string> askForArchiveFile(const std::string& fileName, const std::string& filter);

}  // namespace torvek
