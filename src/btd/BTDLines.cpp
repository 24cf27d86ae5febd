#include "btd/BTDLines.h"

#include "btd/BTDFiles.h"

namespace torvek {

int32_t btdDetermineLineEnd(const std::string& path) {
  if (!btdIsReadableFile(path)) return -1;
  auto in = BinaryReader::openFile(path);
  if (!in) return -1;
  bool seenCR = false;
  bool seenLF = false;
  while (!in->eof()) {
    const uint8_t b = in->readU8();
    if (b == 0x0D) {
      seenCR = true;
    } else if (b == 0x0A) {
      seenLF = true;
    } else if (seenCR || seenLF) {
      break;
    }
  }
  if (seenCR && seenLF) return 3;
  if (seenCR) return 2;
  if (seenLF) return 0;
  return -1;
}

std::string btdReadLine(BinaryReader& in, int32_t mode) {
  std::string line;
  while (!in.eof()) {
    const char c = static_cast<char>(in.readU8());
    if (c == '\n') {
      if (mode == 0 || mode == 3) break;
    } else if (c == '\r') {
      if (mode == 2) break;
    } else {
      line += c;
    }
  }
  return line;
}

std::string btdFirstValueOfLine(std::string_view line) {
  auto fields = btdNonEmptyFields(line, 1);
  return fields.empty() ? std::string() : std::move(fields.front());
}

std::vector<std::string> btdNonEmptyFields(std::string_view line, size_t max) {
  std::vector<std::string> out;
  size_t start = 0;
  while (out.size() < max && start <= line.size()) {
    size_t end = line.find('\t', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) out.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace torvek
