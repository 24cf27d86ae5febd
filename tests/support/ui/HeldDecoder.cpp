#include "support/ui/HeldDecoder.h"

#include <QObject>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"

namespace torvek::test {

HeldDecoder::HeldDecoder(const std::string& folder, const std::string& real)
    : program_(folder + "/held-decoder"), pid_(folder + "/held-decoder.pid"), go_(folder + "/held-decoder.go") {
  // The id is written whole (a rename), so a reader never sees half of it;
  // exec: the process that decodes is the one the program started.
  writeStandIn(program_, "echo $$ >'" + pid_ + ".new'\nmv '" + pid_ + ".new' '" + pid_ + "'\nwhile [ ! -e '" + go_ +
                             "' ]; do sleep 0.02; done\nexec '" + real + "' \"$@\"");
}

bool HeldDecoder::holds() const {
  return processStarts(pid_) && holding();
}

bool HeldDecoder::holding() const { return !std::filesystem::exists(go_) && processRuns(pid_); }

void HeldDecoder::release() { writeFile(go_, ""); }

void HeldDecoder::rearm() {
  std::filesystem::remove(pid_);
  std::filesystem::remove(go_);
}

bool eventLoopTurns() {
  bool turned = false;
  QObject waiting;  // the timer goes with it, should it not have fired
  QTimer::singleShot(0, &waiting, [&turned] { turned = true; });
  return QTest::qWaitFor([&turned] { return turned; }, 30000);
}

}  // namespace torvek::test
