#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/BinaryStream.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// 300 KiB whose bytes differ from their neighbours' and from block to block,
// so a read from the wrong place shows; saved as the file "f" in dir.
std::string savePatternedFile(const TempDir& dir, size_t step, size_t block) {
  std::string bytes(300 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * step + i / block);
  EXPECT_TRUE(saveFileSafely(dir.file("f"), bytes));
  return bytes;
}

}  // namespace

TEST(BinaryReader, ReadsBothByteOrders) {
  auto r = BinaryReader::fromBytes(std::string("\x01\x02\x03\x04\x05\x06", 6));
  EXPECT_EQ(r->readU16(), 0x0201);
  r->setByteOrder(ByteOrder::BigEndian);
  EXPECT_EQ(r->readU32(), 0x03040506u);
  EXPECT_TRUE(r->eof());
  EXPECT_FALSE(r->failed());
}

TEST(BinaryReader, ReadsPastTheEndGiveZerosAndFail) {
  auto r = BinaryReader::fromBytes(std::string("\xAA\xBB\xCC", 3));
  EXPECT_EQ(r->readU16(), 0xBBAA);
  EXPECT_EQ(r->readU32(), 0x000000CCu);
  EXPECT_TRUE(r->failed());
  EXPECT_EQ(r->position(), 3u);
  EXPECT_EQ(r->readBytes(1000000000000ull), "");
  r->seek(1ull << 40);
  EXPECT_EQ(r->position(), 3u);
}

TEST(BinaryStream, WriterAndFileReaderAgree) {
  TempDir dir;
  BinaryWriter w(dir.file("b"));
  w.writeU8(7);
  w.writeI16(-2);
  w.setByteOrder(ByteOrder::BigEndian);
  w.writeU32(0x11223344);
  w.writeBytes("xyz");
  EXPECT_EQ(w.position(), 10u);
  ASSERT_TRUE(w.commit());

  auto r = BinaryReader::openFile(dir.file("b"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->length(), 10u);
  EXPECT_EQ(r->readU8(), 7);
  EXPECT_EQ(r->readI16(), -2);
  r->setByteOrder(ByteOrder::BigEndian);
  EXPECT_EQ(r->readU32(), 0x11223344u);
  EXPECT_EQ(r->readBytes(3), "xyz");
  EXPECT_FALSE(r->failed());
  EXPECT_EQ(BinaryReader::openFile(dir.file("missing")), nullptr);
}

TEST(BinaryReader, RefusesItemsThatAreNotRegularFiles) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // Opening a FIFO for reading would block until a writer came along.
  EXPECT_EQ(BinaryReader::openFile(dir.file("fifo")), nullptr);
  EXPECT_EQ(BinaryReader::openFile(dir.path()), nullptr);
}

// The file reader keeps a window of the file: reads inside it, across its
// edges, larger than it, backwards and after the file shrank must give the
// file's bytes, or zeros and failed() where the file ends.
TEST(BinaryReader, FileReadsAtAnyPositionGiveTheFileBytes) {
  TempDir dir;
  const std::string bytes = savePatternedFile(dir, 131, 256);
  auto r = BinaryReader::openFile(dir.file("f"));
  ASSERT_TRUE(r);
  const struct {
    uint64_t at, size;
  } reads[] = {{0, 4},           {10, 100},   {65530, 20}, {5, 8},           {262140, 20},
               {70000, 200000}, {100, 65536}, {3, 1},      {299 * 1024, 1024}};
  for (const auto& read : reads) {
    r->seek(read.at);
    EXPECT_EQ(r->readBytes(read.size), bytes.substr(read.at, read.size)) << read.at << " " << read.size;
    EXPECT_EQ(r->position(), read.at + read.size);
  }
  EXPECT_FALSE(r->failed());

  // The file shrinks under the reader: what is gone, and not already read,
  // reads as zeros.
  ASSERT_EQ(::truncate(dir.file("f").c_str(), 200 * 1024), 0);
  r->seek(199 * 1024);
  std::string got(2048, 'x');
  r->readInto(got.data(), got.size());
  EXPECT_EQ(got, bytes.substr(199 * 1024, 1024) + std::string(1024, '\0'));
  EXPECT_TRUE(r->failed());
}

// Bytes handed out where the reader holds them are the file's bytes at the
// position; what the reader cannot hand out at once (past the end, more than
// it keeps, gone from a shrunk file) is refused with the position kept, and
// then read by copying.
TEST(BinaryReader, HeldBytesAreTheFilesBytesOrRefusedWithThePositionKept) {
  TempDir dir;
  const std::string bytes = savePatternedFile(dir, 37, 512);
  auto file = BinaryReader::openFile(dir.file("f"));
  ASSERT_TRUE(file);
  auto memory = BinaryReader::fromBytes(bytes);
  const struct {
    uint64_t at, size;
    bool held;
  } reads[] = {{0, 16, true},        {16, 1000, true},         {262140, 20, true}, {5, 8, true},
               {70000, 200000, true}, {300 * 1024 - 4, 4, true}, {300 * 1024 - 4, 5, false}};
  for (BinaryReader* r : {file.get(), memory.get()}) {
    for (const auto& read : reads) {
      r->seek(read.at);
      const unsigned char* held = r->readHeld(read.size);
      // Only the memory reader keeps more than a window of the file at once.
      const bool expectHeld = read.held && (r == memory.get() || read.size <= 256 * 1024);
      ASSERT_EQ(held != nullptr, expectHeld) << read.at << " " << read.size;
      if (held) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(held), read.size), bytes.substr(read.at, read.size));
        EXPECT_EQ(r->position(), read.at + read.size);
      } else {
        EXPECT_EQ(r->position(), read.at);
      }
    }
    EXPECT_FALSE(r->failed());
  }

  // A reader opened before the file shrank, with nothing read yet.
  auto shrunk = BinaryReader::openFile(dir.file("f"));
  ASSERT_TRUE(shrunk);
  ASSERT_EQ(::truncate(dir.file("f").c_str(), 200 * 1024), 0);
  shrunk->seek(199 * 1024);
  EXPECT_EQ(shrunk->readHeld(2048), nullptr);
  EXPECT_EQ(shrunk->position(), 199u * 1024);
  std::string got(2048, 'x');
  shrunk->readInto(got.data(), got.size());
  EXPECT_EQ(got, bytes.substr(199 * 1024, 1024) + std::string(1024, '\0'));
}
