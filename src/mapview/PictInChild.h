#pragma once
// Decoding a PICT file in a child process of its own. ImageMagick's PICT
// decoder sizes some work buffers from the file's numbers without counting
// them against its limits: a few kilobytes that claim thousands of rows
// make it take a gigabyte and many seconds. The child runs it under a cap
// on its address space and a time limit, and a child that crashes, runs out
// of memory or time is killed and its file refused; the program itself is
// never at risk. The child inherits the bytes, so nothing is written to
// disk.

#include <cstdint>
#include <span>

#include "mapview/PictPicture.h"

namespace torvek {

struct PictChildLimits {
  uint64_t addressSpace = uint64_t{2} << 30;  // not applied under AddressSanitizer
  int seconds = 20;                           // wall-clock time
};

// What decodePictPicture would give, or Refused (with a detail) when the
// child failed, was killed or answered out of form.
PictPicture decodePictPictureInChild(std::span<const unsigned char> bytes, const PictChildLimits& limits = {});

}  // namespace torvek
