#include "support/ui/DecoderStandIns.h"

#include <sys/stat.h>

#include <QTest>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace torvek::test {

void writeStandIn(const std::string& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0755);
}

std::string hangingStandInBody(const std::string& pidFile) {
  // exec: the process that waits is the one the editor started.
  return "echo $$ >" + pidFile + "\nexec sleep 600";
}

bool processRuns(const std::string& pidFile) {
  std::istringstream in(readFile(pidFile));
  int pid = 0;
  if (!(in >> pid) || pid <= 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string skip, state;
  // pid (comm) state ...: comm holds no blank here ("sleep").
  if (!(stat >> skip >> skip >> state)) return false;
  return state != "Z";
}

bool processStarts(const std::string& pidFile) {
  return QTest::qWaitFor([&pidFile] { return processRuns(pidFile); }, 60000);
}

bool processGoes(const std::string& pidFile) {
  return QTest::qWaitFor([&pidFile] { return !processRuns(pidFile); }, 60000);
}

}  // namespace torvek::test
