#pragma once
// One victory location (VL): its name, its position in mega tiles, its
// points and its map exit. The name is kept as the file's Windows-1252 bytes.

#include <cstdint>
#include <string>

namespace torvek {

// Exit codes of a VL: kNoExit, the three kinds of entry VL, or the index
// number (0 and above) of the map the exit leads to.
constexpr int32_t kExitNone = -1;
constexpr int32_t kExitEntryBoth = -2;   // the CC4/CC5 style of entry VL
constexpr int32_t kExitEntryAllied = -3;
constexpr int32_t kExitEntryAxis = -4;

struct VictoryLocationClass {
  std::string Name;
  int32_t xDeploy = 0;
  int32_t yDeploy = 0;
  int32_t Value = 0;
  int32_t ExitToMap = 0;

  // The values of a VL that nothing has filled yet.
  void Init() {
    Name.clear();
    xDeploy = -1;
    yDeploy = -1;
    Value = 0;
    ExitToMap = kExitNone;
  }

  bool operator==(const VictoryLocationClass&) const = default;
};

}  // namespace torvek
