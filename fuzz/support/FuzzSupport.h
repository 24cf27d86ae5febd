#pragma once
// What every fuzz target shares: property checks that stop the run with a
// message (libFuzzer then keeps the input as a crash), a meter of the memory
// one input makes the reader take, and a reader of the input's first bytes
// for targets that need a few parameters besides the file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace torvek {
class Settings;
}

namespace torvek::fuzz {

// The settings a fresh installation starts with, made once.
const Settings& defaultSettings();

[[noreturn]] void fail(const char* file, int line, const char* condition, const std::string& detail);

// Checks a property of what a reader made of the input.
#define FUZZ_CHECK(condition, detail)                                              \
  do {                                                                             \
    if (!(condition)) ::torvek::fuzz::fail(__FILE__, __LINE__, #condition, detail); \
  } while (false)

// The most bytes a reader may hold at once for one input of `size` bytes:
// perByte times its length plus a fixed allowance for the reader's own tables.
// A reader that sizes a buffer from a number in the file instead of from the
// file's length fails this.
struct AllocationBound {
  uint64_t perByte = 8;
  uint64_t fixed = 256 * 1024;
  uint64_t forSize(size_t size) const { return perByte * size + fixed; }
};

// Measures the peak of the heap bytes that this thread holds beyond what it
// held when the meter started, through the sanitizer allocator's hooks.
class AllocationMeter {
 public:
  AllocationMeter();
  ~AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  uint64_t peak() const;
  // Fails the run when the peak went beyond bound for an input of size bytes.
  void check(size_t size, AllocationBound bound) const;
};

// For a target that keeps freed blocks for reuse instead of handing them back
// to the allocator, whose hooks then no longer see them: a kept block handed
// out again counts as taken (bytes > 0), one put back as freed (bytes < 0).
void countKeptBlock(int64_t bytes);

// The input as a string of bytes.
inline std::string bytesOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
inline std::span<const unsigned char> spanOf(const std::string& bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

// Takes parameters from the front of the input; what is left is the file.
class InputTaker {
 public:
  InputTaker(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return size_ > 0 ? (--size_, *data_++) : 0; }
  // Low byte first; each taken in its own statement, since the order in
  // which the operands of one expression run is left open.
  uint16_t u16() {
    const uint8_t low = byte();
    return static_cast<uint16_t>(low | (byte() << 8));
  }
  uint32_t u32() {
    const uint16_t low = u16();
    return low | (static_cast<uint32_t>(u16()) << 16);
  }
  bool flag() { return (byte() & 1) != 0; }
  std::string rest() const { return bytesOf(data_, size_); }
  std::string_view restView() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// Shows bytes as C-escaped text in a failure message.
std::string shown(std::string_view bytes);

// True when bytes are well-formed UTF-8 (what every text shown to the user
// must be).
bool isUtf8(std::string_view bytes);

}  // namespace torvek::fuzz
