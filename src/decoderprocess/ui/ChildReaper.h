#pragma once
// Decoder processes the editor has killed and no longer waits for: each is
// reaped once it has ended, from the event loop, so that no window waits on
// one (a process in an uninterruptible sleep ends only when the system call
// it sleeps in returns) and none stays behind as a zombie.

#include <sys/types.h>

#include "files/FileDescriptor.h"

namespace torvek {

// Reaps the child pid (pidfd watches it; none where the system has none)
// from the event loop once it has ended.
void reapWhenEnded(pid_t pid, FileDescriptor pidfd);

}  // namespace torvek
