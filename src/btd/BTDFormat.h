#pragma once
// The three forms of a BTD file and how a file's form is told from its first
// bytes.
//
// Binary form (CC4 with 10 VL slots, CC5 with 16), little-endian:
//   0     4       stamp 36h 07h 31h 01h (19990326)
//   4     1       map index number, unsigned
//   5     32 x N  VL records
//   5+32N 9       map name
//   ...   4096    Allied briefing
//   ...   4096    Axis briefing
// VL record: Mega-X (u8), Mega-Y (u8), 2 zero bytes, points (u8), 3 zero
// bytes, name (21), exit code (s8), 2 zero bytes. Text fields hold the text
// and NUL bytes up to their size.
//
// Text form (CC:WaR, CC:TLD, CC:LSA), CR LF lines: version stamp, map index,
// VL count n, n VL lines (name, points, Mega-X, Mega-Y, exit, TAB-separated),
// map name, Allied briefing, Axis briefing.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvek {

// BTD game-type codes.
constexpr int32_t kBTDTypeUnknown = -1;  // not recognised, or cannot be opened
constexpr int32_t kBTDTypeCC4 = 4;
constexpr int32_t kBTDTypeCC5 = 5;
constexpr int32_t kBTDTypeText = 6;

constexpr char kBTDStamp[4] = {'\x36', '\x07', '\x31', '\x01'};
constexpr const char* kBTDVersionStamp = "19990326";

constexpr int kBTDSlotsCC4 = 10;
constexpr int kBTDSlotsCC5 = 16;
constexpr int kBTDRecordSize = 32;
constexpr int kBTDNameSize = 21;
constexpr int kBTDMapNameSize = 9;
constexpr int kBTDBriefingSize = 4096;
constexpr uint64_t kBTDSizeCC4 = 8526;
constexpr uint64_t kBTDSizeCC5 = 8718;

// Record slots a binary reader or writer uses for a game-type code: 10 for
// CC4, 16 for every other code (an unrecognised file is read as CC5).
constexpr int btdSlotsOfType(int32_t gameType) { return gameType == kBTDTypeCC4 ? kBTDSlotsCC4 : kBTDSlotsCC5; }

// The form of a file from its first (up to) four bytes and its length.
int32_t btdTypeOfStart(std::string_view firstBytes, uint64_t length);

// The form of the file at path; -1 when it is not a BTD or cannot be opened.
// Looks at nothing but the first four bytes and the length.
int32_t DetermineBTDType(const std::string& path);

}  // namespace torvek
