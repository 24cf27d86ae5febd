// Times loading a text BTD of just under 16 MiB whose one value is far
// longer than the editor reads (a BTD value holds at most 16,384
// characters), as the BTD window's load and import read it, against a
// baseline of reading the same bytes plainly in one read, and beside the
// load of an ordinary small text BTD. Two such files: one of a single line
// (its version), and one whose Allied briefing is the long line. Each is
// refused; the figure is how long that takes and what it costs in memory
// (page faults), since the window waits for it.
//
//   BTDLongValueBench [folder]   (default: the system's temporary folder)
//
// The works run in turn (AlternatedRuns.h); medians; ratios are of CPU time
// to the baseline's. The files are in the page cache, as after a first read.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "btd/BTDDocumentFiles.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

constexpr int kRuns = 9;

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Lines ended by CR LF, as the editor writes a text BTD.
std::string crlf(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "btd-long-value-bench");
  if (!scratch) return 1;
  const std::string dir = *scratch;
  const size_t size = kMaxBTDFileBytes - 1;
  const std::string small = dir + "/Small.BTD";
  const std::string oneLine = dir + "/OneLine.BTD";
  const std::string briefing = dir + "/Briefing.BTD";
  writeBytes(small, crlf({"19990326", "12", "2", "Bridge\t50\t2\t3\t-3", "Church\t100\t20\t5\t-1", "Hill",
                          "Allies go", "Axis stay"}));
  std::string bytes = "1999";
  bytes.resize(size, 'x');
  writeBytes(oneLine, bytes);
  bytes = crlf({"19990326", "12", "0", "Hill"});
  bytes.resize(size - 2, 'a');
  bytes += "\r\n";
  writeBytes(briefing, bytes);

  bool ok = true;
  const auto refused = [&ok](const std::string& path) {
    return [&ok, path] { ok = readBTDFileForEditing(path, false).status == BTDFileRead::Status::Failed && ok; };
  };
  std::string held;
  const std::vector<bench::Timing> t = bench::alternated(
      kRuns, {
                 {{}, [&] { held = bench::readWholeFile(oneLine); }},
                 {{}, [&] { ok = readBTDFileForEditing(small, false).status == BTDFileRead::Status::Read && ok; }},
                 {{}, refused(oneLine)},
                 {{}, refused(briefing)},
             });
  fs::remove_all(dir);
  if (!ok || held.size() != size) {
    std::fprintf(stderr, "ERROR: a file was not read as made\n");
    return 1;
  }
  std::printf("Text BTD of %zu bytes whose one value is far longer than the %d characters the editor reads\n", size,
              kMaxBTDFieldCharacters);
  std::printf("Works in turn, medians of %d runs; ratios are of CPU time to the plain read\n", kRuns);
  bench::printTiming("plain read of the same bytes (baseline)", t[0], t[0]);
  bench::printTiming("load of a small text BTD", t[1], t[0]);
  bench::printTiming("load refused: one line (the version)", t[2], t[0]);
  bench::printTiming("load refused: a long Allied briefing", t[3], t[0]);
  return 0;
}
