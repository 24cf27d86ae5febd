#pragma once
// What a decoder program answered: it writes its answer into a memory file
// the editor made for it (its standard output), and once the program has
// ended the editor seals the file, so that nothing left of the program can
// change, shorten or lengthen it any more, and maps it read-only. The
// answer's bytes are then read where they lie, a picture's pixels without a
// copy. The answer is outside input like any file: its reader checks every
// number before trusting it.

#include <cstdint>
#include <memory>
#include <span>

#include "files/FileDescriptor.h"

namespace torvek {

class DecoderAnswer {
 public:
  enum class Taken { Ok, TooLong, Unsealable, Unreadable };

  // A new memory file for an answer (close-on-exec); none, with errno, when
  // none can be made.
  static FileDescriptor makeFile();
  // The answer in file, which is taken (and closed): sealed, then mapped.
  // Nothing, with why set, when it is longer than maxBytes (TooLong),
  // cannot be sealed (something the program left behind still has it mapped
  // shared and writable) or cannot be mapped.
  static std::shared_ptr<const DecoderAnswer> take(FileDescriptor file, uint64_t maxBytes, Taken& why);

  DecoderAnswer(const DecoderAnswer&) = delete;
  DecoderAnswer& operator=(const DecoderAnswer&) = delete;
  ~DecoderAnswer();

  std::span<const unsigned char> bytes() const { return {data_, size_}; }

 private:
  DecoderAnswer() = default;
  const unsigned char* data_ = nullptr;  // mapped, unless the answer is empty
  size_t size_ = 0;
};

}  // namespace torvek
