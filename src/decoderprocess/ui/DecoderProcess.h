#pragma once
// One run of a decoder program (decoderprocess/DecoderRun.h) while the
// event loop runs on: the program is started afresh (DecoderStart.h), gets
// the file itself as its standard input, opened anew with an offset of its
// own, keeps no other of the editor's open files, answers into a memory
// file on its standard output, which the editor takes once it has ended
// (DecoderAnswer.h), and says what it has to say into a pipe the editor
// reads, a part at each turn of the event loop, until it holds the first
// few kilobytes; then the editor closes the pipe, and what the decoder
// says after that is lost. It is stopped when it has used its processor
// time (read from /proc while it runs, and held by its own limit besides),
// when it has used no processor time for a while by the clock, when the
// user cancels, when it writes more than any answer of its kind holds (or
// than the system's file-size limit allows, which is told as that limit),
// and when this object goes. Stopping it never waits for it: it is killed
// and left to the reaper (ChildReaper.h), and a run stopped by the editor
// or the user ends at once, however long the process takes to go.

#include <sys/types.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decoderprocess/DecoderRun.h"
#include "files/FileDescriptor.h"
#include "files/RegularFile.h"

class QSocketNotifier;

namespace torvek {

// Which decoders run and how long they may take: processorMs of processor
// time, and idleMs by the clock without using the processor. By default the
// ones found beside the editor (decoderPlacesOfProgram); tests name others
// (by the name of the program they stand for), and shorter deadlines.
struct DecoderOptions {
  std::map<std::string, std::string> programs;
  int processorMs = kDecoderProcessorSeconds * 1000;
  int idleMs = kDecoderIdleSeconds * 1000;
};
DecoderOptions& decoderOptions();

// The places the editor looks for a decoder, from its own program file.
std::vector<std::string> decoderPlacesOfProgram(const DecoderProgram& program);

class DecoderProcess : public QObject {
 public:
  using Ended = std::function<void(DecoderRun run)>;

  // An answer longer than any of program's stops it.
  DecoderProcess(const DecoderProgram& program, QObject* parent, Ended ended);
  // A decoder still running is killed and left to the reaper; ended does
  // not follow.
  ~DecoderProcess() override;

  // Starts the decoder with arguments on the file, read from its start,
  // through an open file description of its own (ownDescriptionOf): input
  // stays open for the caller, its offset where it was. ended follows once,
  // always later, from the event loop.
  void start(const RegularFile& input, const std::vector<std::string>& arguments = {});
  // Stops the decoder; ended follows with Cancelled, without waiting for
  // the process to go.
  void cancel() { stop(DecoderRun::End::Cancelled); }

 private:
  // Ends the run now, unless it has ended; processorTime tells which
  // deadline a TimedOut end met.
  void stop(DecoderRun::End why, bool processorTime = false);
  void checkProcessorTime();
  void lookForEnd();
  void drainErrors();
  void processEnded(int status);
  void endLater(DecoderRun run);
  void end(DecoderRun run);
  // Kills the process, if one is still running, and hands it to the
  // reaper; stops watching it and closes what was kept of it.
  void letGo();

  const DecoderProgram& program_;
  uint64_t maxAnswerBytes_;
  // The system's file-size limit below maxAnswerBytes_, or 0.
  uint64_t fileSizeLimit_ = 0;
  Ended ended_;
  pid_t pid_ = -1;
  FileDescriptor pidfd_;
  FileDescriptor answer_;
  FileDescriptor errors_;
  FileDescriptor startFailure_;
  std::unique_ptr<QSocketNotifier> endWatch_;
  std::unique_ptr<QSocketNotifier> errorsWatch_;
  QTimer endPoll_;  // without a pidfd
  std::string said_;
  QTimer processorCheck_;
  // The processor time last seen, and since when it has not grown.
  int64_t processorMs_ = -1;
  QElapsedTimer idle_;
  DecoderOptions options_;
};

}  // namespace torvek
