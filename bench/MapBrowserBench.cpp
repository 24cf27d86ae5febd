// Times the map browser on a synthetic Maps folder of 1,000 maps: the folder
// scan that adds the installation row plus the expansion that reads every
// map's BTD index into the map rows, against a baseline of the bare file
// work (list the folder, open each BTD and read its first bytes); prints the
// times and the ratio.
//
//   MapBrowserBench [folder]   (default: the system's temporary folder)
//
// The maps: a data file each, BTDs in the binary CC4 and CC5 and the text
// forms in turn, every tenth map without a BTD, every seventh BTD spelt in
// another letter case, and a StratMap.txt that is no map. The files are in
// the page cache, as after a first look at the folder.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "mapview/InstallationList.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string binaryBTD(uint8_t index, size_t size) {
  std::string b("\x36\x07\x31\x01", 4);
  b += static_cast<char>(index);
  b.resize(size, '\0');
  return b;
}

std::string textBTD(int index) {
  std::string t = "19990326\r\n" + std::to_string(index) + "\r\n3\r\n";
  for (int i = 0; i < 3; ++i) t += "VL\t50\t1\t2\t-1\r\n";
  return t + "Map\r\nAllied\r\nAxis\r\n";
}

void makeMaps(const std::string& dir, int count) {
  write(dir + "/StratMap.txt", "#\r\n");
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Map%04d", i);
    write(dir + "/" + name + ".TXT", "10\r\nMap\r\n120 X Max\r\n90 Y Max\r\n");
    if (i % 10 == 9) continue;
    const std::string btd = dir + "/" + name + (i % 7 == 3 ? ".btd" : ".BTD");
    switch (i % 3) {
      case 0: write(btd, binaryBTD(static_cast<uint8_t>(i % 64), 8526)); break;
      case 1: write(btd, binaryBTD(static_cast<uint8_t>(i % 64), 8718)); break;
      default: write(btd, textBTD(i % 64)); break;
    }
  }
}

// The baseline: the names of the folder, and the first 64 bytes of every
// ".BTD" item in it.
uint64_t bareFileWork(const std::string& dir) {
  uint64_t sum = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    sum += name.size();
    if (name.size() > 4 && (name.ends_with(".BTD") || name.ends_with(".btd"))) {
      std::ifstream in(entry.path(), std::ios::binary);
      char head[64];
      in.read(head, sizeof head);
      sum += static_cast<unsigned char>(head[4]);
    }
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "mapbrowser-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  const int kMaps = 1000;
  makeMaps(dir, kMaps);

  const int runs = 9;
  uint64_t sink = bareFileWork(dir);  // into the page cache
  const double baseline = bench::best(runs, [&] { sink += bareFileWork(dir); });

  bool ok = true;
  int32_t rows = 0;
  int32_t marked = 0;
  const double browse = bench::best(runs, [&] {
    InstallationList list;
    ok = list.AddInstallationToList(dir) && ok;
    list.data().setExpanded(0, true);
    rows = list.data().ListCount();
    marked = 0;
    for (int32_t r = 1; r < rows; ++r) marked += list.RowHasProblem(r) ? 1 : 0;
  });

  std::printf("Maps folder of %d maps (scan, then the rows of every map with its BTD index)\n", kMaps);
  std::printf("  bare file work   %8.2f ms\n", baseline * 1e3);
  std::printf("  scan and rows    %8.2f ms   %5.2f x bare file work\n", browse * 1e3, browse / baseline);
  ok = ok && rows == kMaps + 1 && marked == kMaps / 10;
  std::printf(ok ? "all maps listed\n" : "ERROR: rows %d, problem marks %d\n", rows, marked);
  std::printf("(%llu)\n", static_cast<unsigned long long>(sink % 10));
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
