// A decoder's answer in its memory file: taken whole once the decoder has
// ended, and then fixed, so that nothing still holding the file can shorten
// it under the editor; an answer longer than its kind's longest, or one
// that something still maps for writing, is not taken.

#include "decoderprocess/DecoderAnswer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

using namespace torvek;

namespace {

FileDescriptor answerFileWith(const std::string& bytes) {
  FileDescriptor file = DecoderAnswer::makeFile();
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(::write(file.get(), bytes.data(), bytes.size()), ssize_t(bytes.size()));
  return file;
}

}  // namespace

TEST(DecoderAnswer, AnAnswerIsTakenWholeAndCannotBeShortenedAfterwards) {
  FileDescriptor file = answerFileWith("TDA1 and the rest");
  // What a decoder's leftover might still hold.
  const int kept = ::dup(file.get());
  DecoderAnswer::Taken why = DecoderAnswer::Taken::Unreadable;
  const std::shared_ptr<const DecoderAnswer> answer = DecoderAnswer::take(std::move(file), 100, why);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(why, DecoderAnswer::Taken::Ok);
  const auto bytes = answer->bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "TDA1 and the rest");
  EXPECT_NE(::ftruncate(kept, 0), 0);
  EXPECT_NE(::write(kept, "x", 1), 1);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "TDA1 and the rest");
  ::close(kept);
}

TEST(DecoderAnswer, AnAnswerTooLongOrStillWritableIsNotTaken) {
  DecoderAnswer::Taken why = DecoderAnswer::Taken::Ok;
  EXPECT_EQ(DecoderAnswer::take(answerFileWith(std::string(101, 'x')), 100, why), nullptr);
  EXPECT_EQ(why, DecoderAnswer::Taken::TooLong);

  FileDescriptor file = answerFileWith(std::string(4096, 'x'));
  void* writable = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
  ASSERT_NE(writable, MAP_FAILED);
  EXPECT_EQ(DecoderAnswer::take(std::move(file), 1 << 20, why), nullptr);
  EXPECT_EQ(why, DecoderAnswer::Taken::Unsealable);
  ::munmap(writable, 4096);

  // An empty answer is an answer (of nothing).
  const std::shared_ptr<const DecoderAnswer> empty = DecoderAnswer::take(answerFileWith(""), 100, why);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->bytes().empty());
}
