#pragma once
// The map index number that the map browser shows beside each map, read from
// the map's BTD file: the byte at offset 4 of the binary CC4 and CC5 forms,
// the first non-empty TAB-separated field of line 2 of the text form. Nothing
// else of the file is read.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvek {

enum class MapIndexState : uint8_t {
  Missing,     // no BTD file, or one that is unreadable or a folder
  CannotOpen,  // the file exists but could not be opened
  Unusable,    // a binary BTD too short to hold the index byte
  UnknownForm, // a file of no known BTD form
  Index,       // the index was read
};

struct MapIndexRead {
  MapIndexState state = MapIndexState::Missing;
  int32_t index = 0;  // the number, for Index only
  bool operator==(const MapIndexRead&) const = default;
};

// How many bytes of a BTD file the reader looks at: the index byte of the
// binary forms, or the first two lines of the text form, lie well within.
inline constexpr uint64_t kMapIndexHeadLimit = 64 * 1024;

// From the first bytes of a file (head, at most kMapIndexHeadLimit of them)
// and the file's whole length. The text form's lines are taken from head
// alone, with the line ends that head shows.
MapIndexRead mapIndexOfBTDHead(std::string_view head, uint64_t fileLength);

// From the file at path.
MapIndexRead readMapIndex(const std::string& path);

}  // namespace torvek
