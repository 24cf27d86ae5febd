#pragma once
// Synthetic StratMap.txt files for the benchmarks, every section filled:
// maps maps with their centres and areas, arrows arrows, the 15 gadget
// offsets, 200 naval maps on each side, and one row per map in the lists
// that hold one.
//
// - syntheticStratMap: names "Map0", "Map1", ...; arrowsPerMap arrows from
//   each map, from map 0 on, each to a map a few further on.
// - randomStratMap: names of random letters and lengths, arrows and naval
//   rows between random maps, all drawn from one seed, so that a run meets
//   the same file again. An edit of such a file touches references spread
//   over the whole of every list, as a real campaign's do.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>

namespace torvek::bench {

// The file, with a map's name and an arrow's start and end maps (as
// "start,end") and a naval row's map from the given functions, called in
// that order.
inline std::string stratMapFile(int kMaps, int kArrows, const std::function<std::string(int)>& mapName,
                                const std::function<std::string(int)>& arrowEnds,
                                const std::function<std::string(int)>& navalMap) {
  std::string f;
  auto line = [&f](const std::string& l) { f += l + "\r\n"; };
  auto rect = [](int a) {
    return std::to_string(a % 800) + "," + std::to_string(a % 600) + ",40,30";
  };
  line("# Synthetic strategic map");
  line(std::to_string(kMaps));
  for (int m = 0; m < kMaps; ++m) line(mapName(m));
  line("# centres");
  for (int m = 0; m < kMaps; ++m) line(std::to_string(m % 800) + "," + std::to_string(m % 600));
  line("# areas");
  for (int m = 0; m < kMaps; ++m) line(rect(m));
  line("# arrows");
  line(std::to_string(kArrows));
  for (int a = 0; a < kArrows; ++a) line(arrowEnds(a));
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
  for (int m = 0; m < 200; ++m) line(navalMap(m));
  line("# Axis naval");
  line("200");
  for (int m = 0; m < 200; ++m) line(navalMap(200 + m));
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

inline std::string syntheticStratMap(int kMaps, int kArrows, int arrowsPerMap = 4) {
  return stratMapFile(
      kMaps, kArrows, [](int m) { return "Map" + std::to_string(m); },
      [&](int a) {
        return std::to_string(a / arrowsPerMap) + "," + std::to_string((a / arrowsPerMap + 1 + a % 4 * 7) % kMaps);
      },
      [](int n) { return std::to_string(n < 200 ? n * 10 : (n - 200) * 10 + 5); });
}

inline std::string randomStratMap(int kMaps, int kArrows, uint32_t seed) {
  // The engine's own output, not a distribution's, so the file is the same
  // with every standard library.
  std::mt19937 rng(seed);
  const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const auto mapName = [&](int) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -";
    std::string name;
    for (int i = 3 + below(14); i > 0; --i) name += kLetters[below(sizeof kLetters - 1)];
    if (name.front() == ' ') name.front() = 'X';
    return name;
  };
  return stratMapFile(
      kMaps, kArrows, mapName,
      [&](int) {
        const int start = below(kMaps);
        return std::to_string(start) + "," + std::to_string(below(kMaps));
      },
      [&](int) { return std::to_string(below(kMaps)); });
}

}  // namespace torvek::bench
