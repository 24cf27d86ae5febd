#pragma once
// One command at a time, and turns of the event loop inside long commands.
//
// A menu command (and any control handler that runs long work) runs inside a
// CommandScope. While one runs, menu dispatch refuses a second command and
// windows refuse close requests (except dialogs and the progress window), so
// a turn of the event loop in the middle of a command can never start
// another command or destroy a window the command still uses.

#include <cstdint>
#include <functional>

namespace torvek::platform {

// Processes pending paint and timer events, never user input, at most once
// every 50 ms; cheap to call in every step of a loop.
void yieldToEventLoop();
// The clock of that throttle, in milliseconds: for tests, which turn time
// themselves. nullptr: the steady clock.
void setYieldClock(std::function<int64_t()> clock);

bool commandRunning();

class CommandScope {
 public:
  CommandScope();
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
};

// Runs work once no command runs: queued to the event loop right away when
// none runs now, else after the running command has ended; a command that
// runs when its turn comes holds it back again until it ends.
void runWhenIdle(std::function<void()> work);

void beep();

}  // namespace torvek::platform
