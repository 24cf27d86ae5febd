#pragma once
// Shows the wait cursor (gWatchCursor) over the program while a picture is
// decoded or rescaled, and puts the cursor that showed before back on every
// way out.

#include "core/Settings.h"
#include "platform/Cursors.h"

namespace torvek {

class WaitCursor {
 public:
  WaitCursor() : previous_(platform::applicationCursor()) {
    platform::setApplicationCursor(appSettings().gWatchCursor);
  }
  ~WaitCursor() { platform::setApplicationCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  CursorKind previous_;
};

}  // namespace torvek
