/*
 * Reads the kernel's rchar count from /proc/self/io; 0 when the file or that key is missing.
 */
#include "support/BytesRead.h"

#include <fstream>
#include <string>

namespace torvek::test {

uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

}  // namespace torvek::test
