#pragma once
// A synthetic Maps folder for the map browser's benchmarks: a data file per
// map, BTDs in the binary CC4 and CC5 and the text forms in turn, every
// tenth map without a BTD, every seventh BTD spelt in another letter case,
// and a StratMap.txt that is no map; and the bare file work a scan of it
// cannot go below (list the folder, read the first bytes of every BTD).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace torvek::bench {

inline void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string binaryBTD(uint8_t index, size_t size) {
  std::string b("\x36\x07\x31\x01", 4);
  b += static_cast<char>(index);
  b.resize(size, '\0');
  return b;
}

inline std::string textBTD(int index) {
  std::string t = "19990326\r\n" + std::to_string(index) + "\r\n3\r\n";
  for (int i = 0; i < 3; ++i) t += "VL\t50\t1\t2\t-1\r\n";
  return t + "Map\r\nAllied\r\nAxis\r\n";
}

inline void makeMaps(const std::string& dir, int count) {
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
inline uint64_t bareFileWork(const std::string& dir) {
  uint64_t sum = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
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

}  // namespace torvek::bench
