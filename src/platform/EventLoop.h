#pragma once
// One command at a time, and turns of the event loop inside long commands.
//
// A menu command (and any control handler that runs long work) runs inside a
// CommandScope. While one runs, menu dispatch refuses a second command and
// windows refuse close requests (except dialogs and the progress window), so
// a turn of the event loop in the middle of a command can never start
// another command or destroy a window the command still uses.

#include <functional>

namespace torvek::platform {

// Processes pending paint and timer events, never user input, at most once
// every 50 ms; cheap to call in every step of a loop.
void yieldToEventLoop();

bool commandRunning();

class CommandScope {
 public:
  CommandScope();
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
};

// Runs work once no command runs: queued to the event loop right away when
// none runs now, else after the running command has ended.
void runWhenIdle(std::function<void()> work);

void beep();

}  // namespace torvek::platform
