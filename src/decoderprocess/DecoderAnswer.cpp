/*
 * Makes the sealable memory file a decoder writes its answer into and later turns that file into a
 * read-only answer: seals it, reads its size, refuses a size over maxBytes and maps it shared and
 * read-only. The mapping lasts as long as the returned object, whose destructor unmaps it.
 */
#include "decoderprocess/DecoderAnswer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvek {

FileDescriptor DecoderAnswer::makeFile() {
  return FileDescriptor(::memfd_create("torvek-decoder-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
}

std::shared_ptr<const DecoderAnswer> DecoderAnswer::take(FileDescriptor taken, uint64_t maxBytes, Taken& why) {
  const int file = taken.get();
  // Sealed first: a file that can still shrink could take mapped pages away
  // under the editor.
  if (::fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    why = Taken::Unsealable;
    return nullptr;
  }
  struct stat st {};
  // A negative size counts as unreadable before it is cast to unsigned.
  if (::fstat(file, &st) != 0 || st.st_size < 0) {
    why = Taken::Unreadable;
    return nullptr;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    why = Taken::TooLong;
    return nullptr;
  }
  std::shared_ptr<DecoderAnswer> answer(new DecoderAnswer);
  answer->size_ = static_cast<size_t>(st.st_size);
  // A zero-length mmap fails, so an empty answer maps nothing, and bytes() then gives an empty
  // span.
  if (answer->size_ > 0) {
    void* at = ::mmap(nullptr, answer->size_, PROT_READ, MAP_SHARED, file, 0);
    if (at == MAP_FAILED) {
      // The unfinished answer is destroyed here with data_ still null, so its destructor unmaps
      // nothing.
      why = Taken::Unreadable;
      return nullptr;
    }
    answer->data_ = static_cast<const unsigned char*>(at);
  }
  why = Taken::Ok;
  return answer;
}

DecoderAnswer::~DecoderAnswer() {
  if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

}  // namespace torvek
