#pragma once
// For the tests of picture reading: the decoders in use and their deadlines
// for the length of a test, small shell scripts that stand in for a decoder
// that hangs, crashes or answers nonsense, and (from its own header) the
// guard that drops root's rights for a check of file permissions.

#include <string>

#include "decoderprocess/ui/DecoderProcess.h"
#include "pictures/PictureDecoders.h"
#include "support/WithoutRootRights.h"

namespace torvek::test {

// Puts the decoder options back as they were when it goes.
class ScopedDecoders {
 public:
  ScopedDecoders() : saved_(decoderOptions()) {}
  ~ScopedDecoders() { decoderOptions() = saved_; }
  ScopedDecoders(const ScopedDecoders&) = delete;
  ScopedDecoders& operator=(const ScopedDecoders&) = delete;

  // The program at path runs in place of program (kPictDecoder,
  // kPictureDecoder).
  void use(const DecoderProgram& program, const std::string& path) { decoderOptions().programs[program.name] = path; }
  // One deadline, of processor time and of none used alike.
  void deadline(int ms) { deadlines(ms, ms); }
  void deadlines(int processorMs, int idleMs) {
    decoderOptions().processorMs = processorMs;
    decoderOptions().idleMs = idleMs;
  }
  // The real decoder, built with the tests.
  static std::string built(const DecoderProgram& program) {
    return std::string(TORVEK_BUILT_DECODERS_DIR) + "/" + program.name;
  }

 private:
  DecoderOptions saved_;
};

// An executable "#!/bin/sh" script at path with body.
void writeStandIn(const std::string& path, const std::string& body);
// A stand-in that writes its process id to pidFile and then waits (for
// good, unless stopped).
std::string hangingStandInBody(const std::string& pidFile);
// Whether the process whose id pidFile holds is still there (a zombie
// counts as gone).
bool processRuns(const std::string& pidFile);
// Whether that process is there (its id written, and it not yet gone) while
// the event loop runs: the stand-in started. (Only a hang bounds the wait.)
bool processStarts(const std::string& pidFile);
// Whether that process goes while the event loop runs: a process the
// editor stopped is killed, not waited for, so it may still be going when
// the editor goes on. (Only a hang bounds the wait.)
bool processGoes(const std::string& pidFile);

}  // namespace torvek::test
