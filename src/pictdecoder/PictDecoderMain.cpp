// The PICT decoder program. The editor starts it afresh for each PICT file,
// with its standard input open on the file, and reads the answer it writes
// to its standard output, a memory file (decoderprocess/DecoderReply.h).
// ImageMagick's PICT decoder sizes some work buffers from the file's numbers
// without counting them against its limits: a few kilobytes that claim
// thousands of rows make it take a gigabyte and seconds. Here that costs
// only this small process, which caps its own address space, processor time
// and output before it reads a byte (decoderprocess/DecoderLimits.h); the editor
// stops it at its deadline or when the user cancels.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

#include "core/StandardDescriptors.h"
#include "decoderprocess/DecoderLimits.h"
#include "decoderprocess/DecoderReply.h"
#include "files/WholeWrites.h"
#include "pictdecoder/PictAnswer.h"
#include "pictdecoder/PictPicture.h"
#include "pictures/PictureDecoders.h"

namespace {

using namespace torvek;

enum class Input { Read, TooLong, Failed };

// The whole file, unless it is longer than any PICT file read.
Input readInput(std::string& bytes) {
  constexpr size_t kMax = kPictMaxFileBytes + 1;
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() >= kMax) return Input::TooLong;
      bytes.resize(std::min(kMax, bytes.size() + 65536 + bytes.size() / 2));
    }
    const ssize_t n = read(STDIN_FILENO, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Input::Failed;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return Input::Read;
}

bool writeAll(const std::string& bytes) { return writeWhole(STDOUT_FILENO, bytes.data(), bytes.size()); }

}  // namespace

int main() {
  // A write to a standard error whose reader went away fails; it never ends
  // the decoder.
  ignoreBrokenPipes();
  PictPicture read;
  // A decoder without its limits reads nothing, and says why.
  if (std::string problem = limitDecoderAndEndWithParent(kPictDecoderAddressSpace, decoderReplyMaxBytes(kPictDecoder));
      !problem.empty()) {
    read.status = DecoderStatus::Unlimited;
    read.detail = std::move(problem);
    return writeAll(pictAnswer(read)) ? 0 : 1;
  }
  std::string bytes;
  const Input input = readInput(bytes);
  if (input == Input::Failed) return 1;
  if (input == Input::TooLong) {
    read.status = DecoderStatus::FileTooLong;
  } else {
    try {
      read = decodePictPicture({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    } catch (const std::bad_alloc&) {
      read = {};
      read.status = DecoderStatus::Refused;
      read.detail = "not enough memory for the picture";
    }
  }
  bytes = std::string();
  return writeAll(pictAnswer(read)) ? 0 : 1;
}
