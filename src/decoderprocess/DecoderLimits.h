#pragma once
// The limits a decoder program holds itself to before it reads a byte of
// its input (address space, processor time, core files, file size). A
// limit is lowered: one the process was given that is already lower stays,
// since raising it would undo what whoever started the process chose (and
// only root may raise a hard limit). The file-size soft limit alone is set
// to the longest answer, raised as far as the hard limit allows: the one
// file a decoder writes is its answer, in a memory file the editor bounds
// itself, which a soft limit meant for files on disk (a shell's `ulimit -S
// -f`) would only cut short. A hard limit below it stays, and the editor
// tells an answer it stopped as the system's file-size limit. A limit that
// cannot be set is told, never passed over: the decoder then reads nothing.

#include <sys/resource.h>

#include <span>
#include <string>

namespace torvek {

// soft and hard, or the lower ones already in place (each on its own); false when the system
// refused either or kept another value. Safe in a child between fork and
// exec: it allocates nothing.
bool lowerResourceLimit(int resource, rlim_t soft, rlim_t hard);

// The hard limit lowered as above, and the soft limit set to soft: raised
// where it was given lower, but never above the hard limit, which then
// stays the soft limit too. False as above; safe between fork and exec as
// well.
bool raiseSoftLimitWithin(int resource, rlim_t soft, rlim_t hard);

struct DecoderLimit {
  int resource;
  rlim_t soft;
  rlim_t hard;
  const char* what;  // "address space", for the message
  bool raiseSoft = false;  // raiseSoftLimitWithin rather than lowerResourceLimit
};

// Each limit in turn; empty when all are set, else which could not be and
// why, as "address space: Operation not permitted".
std::string holdToLimits(std::span<const DecoderLimit> limits);

// What each decoder program does first: its address space held to
// addressSpace, its processor time to the editor's deadline (SIGXCPU, which
// the editor tells as that deadline, and SIGKILL a second later), no core
// file, and no file written longer than its answer, the one file it writes
// (up to its longest answer, or to the hard limit where that is lower);
// and its parent-death signal set to SIGKILL, so that it goes with the
// process that started it, whatever ends that. Empty when every limit is
// set, else which one could not be.
std::string limitDecoderAndEndWithParent(rlim_t addressSpace, rlim_t answerBytes);

}  // namespace torvek
