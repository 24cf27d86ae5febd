#pragma once
// Binary file streams with an explicit byte order. Every read is checked
// against the stream's length: a read past the end yields zeros (or fewer
// bytes) and sets failed(), so a truncated or hostile file can never make a
// reader run off the end of its data.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "files/RegularFile.h"
#include "files/SafeSave.h"

namespace torvek {

enum class ByteOrder { LittleEndian, BigEndian };

class BinaryReader {
 public:
  // Reads the file at path, opened once (RegularFile::open: a FIFO or a
  // device put there is refused without waiting); nullptr when it is no
  // readable regular file, and why, when given, then says why.
  static std::unique_ptr<BinaryReader> openFile(const std::string& path, FileProblem* why = nullptr);
  // Reads a file already opened and judged.
  static std::unique_ptr<BinaryReader> fromFile(RegularFile file);
  // Reads bytes held in memory.
  static std::unique_ptr<BinaryReader> fromBytes(std::string bytes);

  void setByteOrder(ByteOrder order) { order_ = order; }
  ByteOrder byteOrder() const { return order_; }
  // The file read; nullptr for bytes held in memory.
  const RegularFile* file() const { return in_ ? &*in_ : nullptr; }

  uint64_t length() const { return length_; }
  uint64_t position() const { return pos_; }
  uint64_t remaining() const { return pos_ < length_ ? length_ - pos_ : 0; }
  bool eof() const { return pos_ >= length_; }
  // True once a read ran past the end or the file could not be read.
  bool failed() const { return failed_; }
  // Positions beyond the end are clamped to the end (and set failed()).
  void seek(uint64_t position);

  uint8_t readU8();
  uint16_t readU16();
  uint32_t readU32();
  int8_t readI8() { return static_cast<int8_t>(readU8()); }
  int16_t readI16() { return static_cast<int16_t>(readU16()); }
  int32_t readI32() { return static_cast<int32_t>(readU32()); }

  // Up to count bytes; fewer (and failed()) when the data ends first.
  std::string readBytes(uint64_t count);
  // Exactly size bytes into dest, or false (dest then holds zeros past the end).
  bool readInto(void* dest, uint64_t size);
  // The next size bytes where the reader holds them, without a copy, and the
  // position moved past them; nullptr, with nothing moved, when they are not
  // all there (past the end, or more than the reader keeps at once): then
  // readInto copies them. Valid until the next read or seek.
  const unsigned char* readHeld(uint64_t size);

 private:
  BinaryReader() = default;
  uint64_t fetch(void* dest, uint64_t size);
  uint64_t fetchFromFile(char* dest, uint64_t size);
  // Makes the window hold the file from pos_ on unless it holds size bytes
  // from there already.
  void windowAtPos(uint64_t size);
  uint64_t readFileAt(uint64_t position, char* dest, uint64_t size);

  std::optional<RegularFile> in_;     // a file; none for bytes held in memory
  std::string bytes_;                  // the bytes held in memory
  // A window of the file read at once, so that many small reads near each
  // other (records and the pixels beside them, read in file order) cost one
  // seek and one read of the file instead of one each.
  std::string window_;
  uint64_t windowStart_ = 0;
  uint64_t windowLength_ = 0;
  uint64_t length_ = 0;
  uint64_t pos_ = 0;
  bool failed_ = false;
  ByteOrder order_ = ByteOrder::LittleEndian;
};

// Writes through SafeSave: nothing replaces the target until commit().
class BinaryWriter {
 public:
  explicit BinaryWriter(const std::string& path) : save_(path) {}

  void setByteOrder(ByteOrder order) { order_ = order; }
  bool ok() const { return save_.ok(); }
  const std::string& error() const { return save_.error(); }
  uint64_t position() const { return written_; }

  void writeU8(uint8_t v);
  void writeU16(uint16_t v);
  void writeU32(uint32_t v);
  void writeI16(int16_t v) { writeU16(static_cast<uint16_t>(v)); }
  void writeBytes(std::string_view bytes);
  void writeBytes(const void* data, uint64_t size);

  bool commit() { return save_.commit(); }
  void discard() { save_.discard(); }

 private:
  SafeSave save_;
  uint64_t written_ = 0;
  ByteOrder order_ = ByteOrder::LittleEndian;
};

// Byte-order helpers for code that decodes from a buffer it already holds.
inline uint16_t loadU16LE(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t loadU32LE(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void storeU16LE(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void storeU32LE(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace torvek
