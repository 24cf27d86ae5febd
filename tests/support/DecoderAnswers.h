#pragma once
// A decoder's answer of given bytes, for the tests and the fuzz targets of
// what the editor makes of one: taken as the editor takes every answer, from
// a memory file that is sealed and mapped (DecoderAnswer::take).

#include <memory>
#include <string_view>

#include "decoderprocess/DecoderAnswer.h"

namespace torvek::test {

// The answer holding bytes; nothing when no memory file could be made.
std::shared_ptr<const DecoderAnswer> decoderAnswer(std::string_view bytes);

}  // namespace torvek::test
