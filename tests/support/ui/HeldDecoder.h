#pragma once
// A decoder that holds its answer back until the test lets it go: a
// stand-in script that writes its process id, waits until the test makes a
// file, and then runs the real decoder on its input with its arguments. So
// a test sees the program go on while a decoding is under way, by what
// happened (the command returned, the event loop turned, the decoder is
// still there and has answered nothing), never by a clock.

#include <string>

namespace torvek::test {

class HeldDecoder {
 public:
  // The stand-in, in folder, for the decoder program at real.
  HeldDecoder(const std::string& folder, const std::string& real);

  // The stand-in, to be named in the decoder options.
  const std::string& program() const { return program_; }
  // The file that holds the stand-in's process id once it has started.
  const std::string& pidFile() const { return pid_; }
  // Waits (up to a hang guard's time) until the stand-in has started and
  // holds; false when it did not.
  bool holds() const;
  // Whether it still holds: started, not let go, and its process still there.
  bool holding() const;
  // Lets it go on to the real decoder.
  void release();
  // Ready for the next decoding: holds again, with a fresh process id.
  void rearm();

 private:
  std::string program_, pid_, go_;
};

// Whether the event loop turns: a timer of no delay fires.
bool eventLoopTurns();

}  // namespace torvek::test
