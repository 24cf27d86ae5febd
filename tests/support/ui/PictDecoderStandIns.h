#pragma once
// For the tests of PICT reading: the decoder in use and its deadline for the
// length of a test, small shell scripts that stand in for a decoder that
// hangs, crashes or answers nonsense, and (from its own header) the guard
// that drops root's rights for a check of file permissions.

#include <string>

#include "pictures/ui/PictDecoderProcess.h"
#include "support/WithoutRootRights.h"

namespace torvek::test {

// Puts the decoder options back as they were when it goes.
class ScopedPictDecoder {
 public:
  ScopedPictDecoder() : saved_(pictDecoderOptions()) {}
  ~ScopedPictDecoder() { pictDecoderOptions() = saved_; }
  ScopedPictDecoder(const ScopedPictDecoder&) = delete;
  ScopedPictDecoder& operator=(const ScopedPictDecoder&) = delete;

  void use(const std::string& program) { pictDecoderOptions().program = program; }
  // One deadline, of processor time and by the clock alike.
  void deadline(int ms) { deadlines(ms, ms); }
  void deadlines(int processorMs, int wallMs) {
    pictDecoderOptions().processorMs = processorMs;
    pictDecoderOptions().wallMs = wallMs;
  }
  // The real decoder, built with the tests.
  static std::string built() { return TORVEK_PICT_DECODER_PATH; }

 private:
  PictDecoderOptions saved_;
};

// An executable "#!/bin/sh" script at path with body.
void writeStandIn(const std::string& path, const std::string& body);
// A stand-in that writes its process id to pidFile and then waits (for
// good, unless stopped).
std::string hangingStandInBody(const std::string& pidFile);
// Whether the process whose id pidFile holds is still there (a zombie
// counts as gone).
bool processRuns(const std::string& pidFile);

}  // namespace torvek::test
