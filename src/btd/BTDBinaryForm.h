#pragma once
// The binary BTD forms of CC4 (10 VL slots, 8526 bytes) and CC5 (16 slots,
// 8718 bytes) as plain data, read and written byte for byte. Both the
// headless model and the BTD window build on these; each applies its own
// rules on which records it takes over.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

// One 32-byte VL record, numbers as read (0..255; exit code -128..127).
struct BTDBinaryRecord {
  int32_t xDeploy = 0;
  int32_t yDeploy = 0;
  int32_t value = 0;
  std::string name;  // Windows-1252 bytes up to the first NUL
  int32_t exitToMap = 0;

  bool operator==(const BTDBinaryRecord&) const = default;
};

struct BTDBinaryImage {
  // False when the file held no byte at all; nothing else is then set.
  bool hasData = false;
  // False when the file ended right after the stamp.
  bool hasIndex = false;
  int32_t mapIndex = 0;
  // One entry per slot that began before the end of the data; a slot the end
  // cuts short reads its missing bytes as zero.
  std::vector<BTDBinaryRecord> records;
  // Empty when the file ends before them.
  std::string mapName;
  std::string briefingAllied;
  std::string briefingAxis;

  bool operator==(const BTDBinaryImage&) const = default;
};

// Reads the binary form with btdSlotsOfType(gameType) slots. The stamp is
// passed over unread; detection has looked at it already.
BTDBinaryImage readBTDBinary(BinaryReader& in, int32_t gameType);
// The same from a file; nothing when the file cannot be opened.
std::optional<BTDBinaryImage> readBTDBinaryFile(const std::string& path, int32_t gameType);

// The bytes of a binary BTD with btdSlotsOfType(gameType) slots: 8526 bytes
// for CC4, 8718 otherwise. Records beyond the slots are left out; slots
// beyond the records are 32 zero bytes. One-byte numbers keep their low eight
// bits. Names are cut to 20 bytes, the map name to 8, briefings to 4095, so
// each field ends with a NUL; an empty briefing is written as three blanks.
// hasData and hasIndex are not looked at.
std::string encodeBTDBinary(const BTDBinaryImage& image, int32_t gameType);

// encodeBTDBinary written through the safe-save helper. False, with the
// reason in *error, when the target is refused or the write fails; the
// previous file is then untouched.
bool writeBTDBinaryFile(const std::string& path, const BTDBinaryImage& image, int32_t gameType,
                        std::string* error = nullptr);

}  // namespace torvek
