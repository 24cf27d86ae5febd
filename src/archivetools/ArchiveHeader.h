#pragma once
// The 12 bytes both image archives begin with: a four-byte magic ("PICS" or
// "GADG"), an Int32 written as 1 that no reader uses, and the Int32 entry
// count. All integers little-endian.

#include <cstdint>
#include <climits>
#include <initializer_list>
#include <string>

#include "core/BinaryStream.h"

namespace torvek {

constexpr uint64_t kArchiveHeaderSize = 12;
// Every offset in either archive is an Int32, so no archive is larger: the
// builders write none larger, and the readers take no larger file.
constexpr uint64_t kMostArchiveBytes = INT32_MAX;

struct ArchiveHeader {
  std::string magic;      // the bytes read: fewer than four in a shorter file
  bool complete = false;  // False when the file ends inside a header field
  int32_t count = 0;
};

// Reads the header from the start of in. A field the file does not hold in
// full leaves complete False; the magic is kept for the warning either way.
ArchiveHeader readArchiveHeader(BinaryReader& in);

// The values as little-endian Int32s, one after the other: the integer
// fields of both archives' headers, index entries and image records.
std::string int32sLE(std::initializer_list<int32_t> values);

// The header as the builders write it.
std::string archiveHeaderBytes(const char (&magic)[5], int32_t count);

}  // namespace torvek
