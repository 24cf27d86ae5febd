#pragma once
// A synthetic StratMap.txt for the benchmarks: maps maps, arrows arrows
// (arrowsPerMap from each map, from map 0 on), 200 naval maps on each side,
// every section filled.

#include <string>

namespace torvek::bench {

inline std::string syntheticStratMap(int kMaps, int kArrows, int arrowsPerMap = 4) {
  std::string f;
  auto line = [&f](const std::string& l) { f += l + "\r\n"; };
  auto rect = [](int a) {
    return std::to_string(a % 800) + "," + std::to_string(a % 600) + ",40,30";
  };
  line("# Synthetic strategic map");
  line(std::to_string(kMaps));
  for (int m = 0; m < kMaps; ++m) line("Map" + std::to_string(m));
  line("# centres");
  for (int m = 0; m < kMaps; ++m) line(std::to_string(m % 800) + "," + std::to_string(m % 600));
  line("# areas");
  for (int m = 0; m < kMaps; ++m) line(rect(m));
  line("# arrows");
  line(std::to_string(kArrows));
  for (int a = 0; a < kArrows; ++a)
    line(std::to_string(a / arrowsPerMap) + "," + std::to_string((a / arrowsPerMap + 1 + a % 4 * 7) % kMaps));
  line("# arrow rectangles");
  for (int a = 0; a < kArrows; ++a) line(rect(a));
  line("# offsets");
  for (int g = 0; g < 15; ++g) {
    line(g == 0 ? "# Axis gadget" : "# gadget");
    line("1,2,3,4");
  }
  line("# side");
  line("1");
  line("# SEMAP");
  for (int m = 0; m < kMaps; ++m) line(rect(m));
  line("# SENAME");
  for (int m = 0; m < kMaps; ++m) line(rect(m));
  line("# Allied naval");
  line("200");
  for (int m = 0; m < 200; ++m) line(std::to_string(m * 10));
  line("# Axis naval");
  line("200");
  for (int m = 0; m < 200; ++m) line(std::to_string(m * 10 + 5));
  line("# Allied ships");
  for (int m = 0; m < 200; ++m) line(rect(m));
  line("# Axis ships");
  for (int m = 0; m < 200; ++m) line(rect(m));
  line("# debrief");
  for (int m = 0; m < kMaps; ++m) line(rect(m));
  line("# circles");
  for (int m = 0; m < kMaps; ++m) line(std::to_string(m % 90) + "," + std::to_string(m % 70));
  f += "#End of file";
  return f;
}

}  // namespace torvek::bench
