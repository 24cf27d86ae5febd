#pragma once
// The progress window of the long archive tools: a bar, a caption and, when
// the operation could be cancelled, a hint and a Cancel button. It is shown
// without blocking and redrawn at once on every change, so the bar moves
// while the tool runs; the user may close it in the tool's event-loop turns.
//
// The tools share one window, whose Cancel does nothing. An operation that
// the user may stop while the program goes on (the decoding of a PICT
// picture) opens a window of its own, which the tools never take over.

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/PromptWindow.h"

namespace torvek {

class WindowProgress : public PromptWindow {
  Q_OBJECT

 public:
  WindowProgress();
  // The open instance, or a new hidden one.
  static WindowProgress& instance();
  // A window of its own for an operation the user may stop, with caption, a
  // bar that shows work without an end, and the Cancel button: Cancel, its
  // keystrokes and the close box call cancel (once). It appears by itself
  // while the user may be typing or have a menu open, so it takes neither
  // the keyboard nor the menu (Window::showByItself); it belongs to
  // owner, the window whose command started the operation (nullptr: none),
  // and stands over its centre.
  static WindowProgress* openCancellable(const std::string& caption, platform::Window* owner,
                                         std::function<void()> cancel);
  // Its operation has ended: closes it without calling cancel.
  void closeQuietly();

  void Init(int32_t maximum, const std::string& caption, bool cancellable);
  void MakeProgress(int32_t value);

 protected:
  void eventOpen() override;  // Event_Open
  // Escape is the cancel keystroke here (it presses Cancel when shown),
  // never a close.
  bool eventKeyDown(QKeyEvent* event) override;

 private:
  void eventClose() override;
  void PushButtonCancel_Action();

  // A window of its own stays so after its cancel has run, until its
  // operation has ended and closed it.
  bool ownOperation_ = false;
  std::function<void()> cancel_;  // only in a window of its own, until it runs
};

// Show the window (creating it when none is open, above the window the user
// works in) and set it up, move its bar, or close it. The tools call these
// through ui().
void progressStartInWindow(int32_t maximum, const std::string& caption, bool cancellable);
void progressGoInWindow(int32_t value);
void progressCloseWindow();

}  // namespace torvek
