/*
 * Implements bounds-checked reads from memory or a file, and byte-ordered writes through SafeSave.
 * Every read goes through fetch, which clamps to the bytes remaining, zero-fills what it could not
 * get and sets failed_. File reads use pread at an explicit offset, so pos_ alone marks the place;
 * small nearby reads are served from one buffered window, large ones go straight into the caller's
 * buffer.
 */
#include "core/BinaryStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace torvek {

std::unique_ptr<BinaryReader> BinaryReader::openFile(const std::string& path, FileProblem* why) {
  std::optional<RegularFile> file = RegularFile::open(path, why);
  if (!file) return nullptr;
  return fromFile(std::move(*file));
}

std::unique_ptr<BinaryReader> BinaryReader::fromFile(RegularFile file) {
  std::unique_ptr<BinaryReader> r(new BinaryReader());
  r->length_ = file.size();
  r->in_.emplace(std::move(file));
  return r;
}

std::unique_ptr<BinaryReader> BinaryReader::fromBytes(std::string bytes) {
  std::unique_ptr<BinaryReader> r(new BinaryReader());
  r->length_ = bytes.size();
  r->bytes_ = std::move(bytes);
  return r;
}

void BinaryReader::seek(uint64_t position) {
  // Clamped: seek(120) on a 100-byte stream lands at 100 with failed() set, and later reads then
  // get nothing.
  if (position > length_) {
    position = length_;
    failed_ = true;
  }
  // The file itself is positioned only when a read needs it.
  pos_ = position;
}

namespace {
// Large enough for many records and the pixels of ordinary images beside
// them; a smaller file takes no more than its length.
constexpr uint64_t kWindowBytes = 256 * 1024;
}  // namespace

uint64_t BinaryReader::readFileAt(uint64_t position, char* dest, uint64_t size) {
  uint64_t got = 0;
  // pread may return fewer bytes than asked, so it loops; EINTR retries, while 0 (end of file) or
  // another error stops with the short count.
  while (got < size) {
    const ssize_t n = ::pread(in_->descriptor(), dest + got, static_cast<size_t>(size - got),
                              static_cast<off_t>(position + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<uint64_t>(n);
  }
  return got;
}

void BinaryReader::windowAtPos(uint64_t size) {
  if (pos_ >= windowStart_ && pos_ - windowStart_ + size <= windowLength_) return;
  // The buffer grows once to the window size, or to the whole file when smaller, and is reused by
  // later refills.
  if (window_.size() < std::min(kWindowBytes, length_)) window_.resize(std::min(kWindowBytes, length_));
  // Callers keep pos_ plus size within length_, so pos_ is at most length_ here and the
  // subtraction cannot wrap.
  const uint64_t want = std::min(kWindowBytes, length_ - pos_);
  windowStart_ = pos_;
  windowLength_ = readFileAt(pos_, window_.data(), want);
}

uint64_t BinaryReader::fetchFromFile(char* dest, uint64_t size) {
  const bool inWindow = pos_ >= windowStart_ && pos_ - windowStart_ + size <= windowLength_;
  // A large read outside the window, such as 300 KiB, goes straight to dest instead of through the
  // buffer.
  if (!inWindow && size >= kWindowBytes) return readFileAt(pos_, dest, size);
  windowAtPos(size);
  const uint64_t offset = pos_ - windowStart_;
  // windowLength_ may fall short of what was wanted if the file shrank, so only what the window
  // really holds is copied.
  const uint64_t got = std::min(size, windowLength_ > offset ? windowLength_ - offset : 0);
  std::memcpy(dest, window_.data() + offset, static_cast<size_t>(got));
  return got;
}

uint64_t BinaryReader::fetch(void* dest, uint64_t size) {
  const uint64_t avail = remaining();
  const uint64_t n = size < avail ? size : avail;
  if (n > 0 && !in_) {
    std::memcpy(dest, bytes_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
  } else if (n > 0) {
    // On a short file read the rest is zero-filled, yet pos_ still advances by n, keeping the
    // position consistent with length().
    const uint64_t got = fetchFromFile(static_cast<char*>(dest), n);
    if (got < n) {
      // The file shrank under us or a read error: treat the rest as missing.
      std::memset(static_cast<char*>(dest) + got, 0, n - got);
      failed_ = true;
    }
    pos_ += n;
  }
  // Asking for more than remains is a failure even when some bytes were delivered.
  if (n < size) failed_ = true;
  return n;
}

uint8_t BinaryReader::readU8() {
  unsigned char b = 0;
  fetch(&b, 1);
  return b;
}

uint16_t BinaryReader::readU16() {
  unsigned char b[2] = {0, 0};
  fetch(b, 2);
  // Big-endian puts the high byte first: bytes 12h 34h give 0x1234.
  return order_ == ByteOrder::LittleEndian ? loadU16LE(b) : static_cast<uint16_t>((b[0] << 8) | b[1]);
}

uint32_t BinaryReader::readU32() {
  unsigned char b[4] = {0, 0, 0, 0};
  fetch(b, 4);
  if (order_ == ByteOrder::LittleEndian) return loadU32LE(b);
  return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
         (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

std::string BinaryReader::readBytes(uint64_t count) {
  const uint64_t n = count < remaining() ? count : remaining();
  std::string out(static_cast<size_t>(n), '\0');
  fetch(out.data(), n);
  if (n < count) failed_ = true;
  return out;
}

const unsigned char* BinaryReader::readHeld(uint64_t size) {
  if (size > remaining()) return nullptr;
  const char* at = nullptr;
  if (!in_) {
    at = bytes_.data() + pos_;
  } else {
    // A block larger than the window cannot be held at once, so the caller falls back to readInto.
    if (size > kWindowBytes) return nullptr;
    windowAtPos(size);
    // A file that shrank meanwhile: readInto reads what is left.
    if (pos_ < windowStart_ || pos_ - windowStart_ + size > windowLength_) return nullptr;
    at = window_.data() + (pos_ - windowStart_);
  }
  // pos_ moves only here; every nullptr return above leaves the position unchanged.
  pos_ += size;
  return reinterpret_cast<const unsigned char*>(at);
}

bool BinaryReader::readInto(void* dest, uint64_t size) {
  const uint64_t got = fetch(dest, size);
  if (got < size) std::memset(static_cast<char*>(dest) + got, 0, size - got);
  return got == size;
}

void BinaryWriter::writeU8(uint8_t v) { writeBytes(&v, 1); }

void BinaryWriter::writeU16(uint16_t v) {
  unsigned char b[2];
  if (order_ == ByteOrder::LittleEndian) {
    storeU16LE(b, v);
  } else {
    b[0] = static_cast<unsigned char>(v >> 8);
    b[1] = static_cast<unsigned char>(v);
  }
  writeBytes(b, 2);
}

void BinaryWriter::writeU32(uint32_t v) {
  unsigned char b[4];
  if (order_ == ByteOrder::LittleEndian) {
    storeU32LE(b, v);
  } else {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
  }
  writeBytes(b, 4);
}

void BinaryWriter::writeBytes(std::string_view bytes) { writeBytes(bytes.data(), bytes.size()); }

void BinaryWriter::writeBytes(const void* data, uint64_t size) {
  // position() counts only bytes SafeSave accepted.
  if (save_.write(data, static_cast<size_t>(size))) written_ += size;
}

}  // namespace torvek
