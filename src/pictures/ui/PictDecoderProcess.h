#pragma once
// One run of the PICT decoder program (pictures/PictDecoderRun.h) while the
// event loop runs on: the program is started afresh (never a copy of the
// editor), gets the file itself as its standard input, keeps no other of the
// editor's open files, and answers on its standard output. It is stopped
// when it has used its processor time (read from /proc while it runs, and
// held by its own limit besides), at its longer deadline by the clock, when
// the user cancels, when it writes more than any answer holds, and when
// this object goes.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "core/RegularFile.h"
#include "pictures/PictDecoderRun.h"

class QProcess;

namespace torvek {

// Which decoder runs and how long it may take: processorMs of processor
// time, and wallMs by the clock. By default the one found beside the editor
// (pictDecoderPlaces); tests name another, and shorter deadlines.
struct PictDecoderOptions {
  std::string program;
  int processorMs = kPictDecoderSeconds * 1000;
  int wallMs = kPictDecoderWallSeconds * 1000;
};
PictDecoderOptions& pictDecoderOptions();

// The places the editor looks for the decoder, from its own program file.
std::vector<std::string> pictDecoderPlacesOfProgram();

class PictDecoderProcess : public QObject {
 public:
  using Ended = std::function<void(PictDecoderRun run)>;

  PictDecoderProcess(QObject* parent, Ended ended);
  ~PictDecoderProcess() override;

  // Starts the decoder on the file, read from its start, through a
  // descriptor of its own: input stays open for the caller. ended follows
  // once, always later, from the event loop.
  void start(const RegularFile& input);
  // Stops the decoder; ended follows with Cancelled.
  void cancel() { stop(PictDecoderRun::End::Cancelled); }
  bool running() const { return process_ != nullptr; }

 private:
  void stop(PictDecoderRun::End why);
  void timedOut(bool processorTime);
  void checkProcessorTime();
  void collect();
  void processFinished(int code, bool crashed);
  void endLater(PictDecoderRun run);
  void end(PictDecoderRun run);

  Ended ended_;
  QProcess* process_ = nullptr;
  QTimer deadline_;
  QTimer processorCheck_;
  PictDecoderOptions options_;
  bool processorTimedOut_ = false;
  std::string output_;
  std::optional<PictDecoderRun::End> stoppedFor_;
};

}  // namespace torvek
