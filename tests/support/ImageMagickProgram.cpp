/*
 * Finds ImageMagick's converter by running each candidate with -version through a shell pipe and
 * taking the first whose output names ImageMagick.
 */
#include "support/ImageMagickProgram.h"

#include <array>
#include <cstdio>

namespace torvek::test {

std::optional<std::string> outputOf(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 256> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  // Any nonzero status, including the shell's for a missing program, counts as no output, even if
  // some was read.
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

std::optional<std::string> imageMagick() {
  for (const char* name : {"convert-im6.q16", "magick", "convert"}) {
    const auto version = outputOf(std::string(name) + " -version");
    if (version && version->find("ImageMagick") != std::string::npos) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace torvek::test
