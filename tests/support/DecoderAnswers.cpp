/*
 * Writes the bytes into a fresh memory file and hands it to DecoderAnswer::take with the largest
 * uint64_t as its bound.
 */
#include "support/DecoderAnswers.h"

#include <limits>

#include "files/WholeWrites.h"

namespace torvek::test {

std::shared_ptr<const DecoderAnswer> decoderAnswer(std::string_view bytes) {
  FileDescriptor file = DecoderAnswer::makeFile();
  // Null when no file opened or the bytes were not all written.
  if (!file.isOpen() || !writeWhole(file.get(), bytes.data(), bytes.size())) return nullptr;
  DecoderAnswer::Taken why = DecoderAnswer::Taken::Ok;
  return DecoderAnswer::take(std::move(file), std::numeric_limits<uint64_t>::max(), why);
}

}  // namespace torvek::test
