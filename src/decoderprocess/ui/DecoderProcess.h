#pragma once
// One run of a decoder program (decoderprocess/DecoderRun.h) while the event loop
// runs on: the program is started afresh (never a copy of the editor), gets
// the file itself as its standard input, keeps no other of the editor's
// open files, and answers into a memory file on its standard output, which
// the editor takes once it has ended (decoderprocess/DecoderAnswer.h). It is
// stopped when it has used its processor time (read from /proc while it
// runs, and held by its own limit besides), when it has used no processor
// time for a while by the clock, when the user cancels, when it writes more
// than any answer of its kind holds, and when this object goes.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/RegularFile.h"
#include "decoderprocess/DecoderRun.h"

class QProcess;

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
  ~DecoderProcess() override;

  // Starts the decoder with arguments on the file, read from its start,
  // through a descriptor of its own: input stays open for the caller. ended
  // follows once, always later, from the event loop.
  void start(const RegularFile& input, const std::vector<std::string>& arguments = {});
  // Stops the decoder; ended follows with Cancelled.
  void cancel() { stop(DecoderRun::End::Cancelled); }
  bool running() const { return process_ != nullptr; }

 private:
  void stop(DecoderRun::End why);
  void timedOut(bool processorTime);
  void checkProcessorTime();
  void processFinished(int code, bool crashed);
  void endLater(DecoderRun run);
  void end(DecoderRun run);
  void closeAnswer();

  const DecoderProgram& program_;
  uint64_t maxAnswerBytes_;
  Ended ended_;
  QProcess* process_ = nullptr;
  int answerFile_ = -1;
  QTimer processorCheck_;
  // The processor time last seen, and since when it has not grown.
  int64_t processorMs_ = -1;
  QElapsedTimer idle_;
  DecoderOptions options_;
  bool processorTimedOut_ = false;
  std::optional<DecoderRun::End> stoppedFor_;
};

}  // namespace torvek
