#pragma once
// How much this process has read from files: a count that shows a reader
// stopped at its bound whatever the machine's speed, where a clock would
// show only how busy the machine was.

#include <cstdint>

namespace torvek::test {

// The bytes this process has read so far (read and pread alike, of every
// thread): the kernel's count in /proc/self/io.
uint64_t bytesReadSoFar();

}  // namespace torvek::test
