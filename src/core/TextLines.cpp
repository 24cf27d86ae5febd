#include "core/TextLines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "core/UiSeam.h"
#include "files/RegularFile.h"

namespace torvek {
namespace {

constexpr char CR = 13;
constexpr char LF = 10;

// Carries the scan of the first run of line-end bytes across chunks.
struct EolScan {
  bool seenCR = false;
  bool seenLF = false;
  bool done = false;

  void feed(std::string_view bytes) {
    for (char c : bytes) {
      if (c == CR) {
        seenCR = true;
      } else if (c == LF) {
        seenLF = true;
      } else if (seenCR || seenLF) {
        done = true;
        return;
      }
    }
  }
  int32_t mode() const {
    if (seenCR && seenLF) return kEolCRLF;
    if (seenCR) return kEolCR;
    if (seenLF) return kEolLF;
    return kEolNone;
  }
};

bool isFieldBlank(char c) { return c == ' ' || c == '\t'; }
bool isFieldMark(char c) { return c == ',' || c == ';'; }

}  // namespace

int32_t determineEolMode(std::string_view bytes) {
  EolScan scan;
  scan.feed(bytes);
  return scan.mode();
}

int32_t gmDetermineEOL_Delimiter(const std::string& path) {
  // Opened once and judged as opened: a folder has no lines, and a FIFO or
  // device, even one put there after a check, could block the reader for
  // ever.
  const std::optional<RegularFile> file = RegularFile::open(path);
  return file ? gmDetermineEOL_Delimiter(*file) : kEolNone;
}

int32_t gmDetermineEOL_Delimiter(const RegularFile& file) {
  EolScan scan;
  std::string chunk(64 * 1024, '\0');
  // A file without any line end is read to its end; one turn of the event
  // loop per chunk keeps the program responsive on a large one.
  for (uint64_t at = 0; !scan.done;) {
    const ssize_t got = ::pread(file.descriptor(), chunk.data(), chunk.size(), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    at += static_cast<uint64_t>(got);
    scan.feed(std::string_view(chunk.data(), static_cast<size_t>(got)));
    if (!scan.done) ui().yieldTurn();
  }
  return scan.mode();
}

std::string gmReadLine(BinaryReader& in, int32_t mode) {
  const bool lfEnds = mode == kEolLF || mode == kEolCRLF;
  const bool crEnds = mode == kEolCR;
  std::string line;
  while (!in.eof()) {
    const char c = static_cast<char>(in.readU8());
    if ((c == LF && lfEnds) || (c == CR && crEnds)) break;
    if (c != LF && c != CR) line.push_back(c);
  }
  return line;
}

LineSplitter::LineSplitter(std::string_view bytes, int32_t mode)
    : bytes_(bytes), lfEnds_(mode == kEolLF || mode == kEolCRLF), crEnds_(mode == kEolCR) {}

std::string_view LineSplitter::next() {
  const size_t start = pos_;
  size_t stop = std::string_view::npos;
  if (lfEnds_) stop = bytes_.find(LF, start);
  if (crEnds_) stop = bytes_.find(CR, start);
  if (stop == std::string_view::npos) stop = bytes_.size();
  pos_ = stop < bytes_.size() ? stop + 1 : stop;
  std::string_view line = bytes_.substr(start, stop - start);
  // A CR LF line's CR is dropped like any other.
  if (lfEnds_ && !line.empty() && line.back() == CR) line.remove_suffix(1);
  if (line.find(CR) == std::string_view::npos && line.find(LF) == std::string_view::npos) return line;
  line_.clear();
  for (char c : line)
    if (c != CR && c != LF) line_.push_back(c);
  return line_;
}

void gmWriteLine(std::string& out, int32_t mode, std::string_view text) {
  out.append(text);
  if (mode == kEolCR) {
    out.push_back(CR);
  } else if (mode == kEolLF) {
    out.push_back(LF);
  } else {
    out.push_back(CR);
    out.push_back(LF);
  }
}

void gmWriteLine(BinaryWriter& out, int32_t mode, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  gmWriteLine(line, mode, text);
  out.writeBytes(line);
}

size_t firstNonTextByte(std::string_view bytes) {
  // Eight bytes at a time past words without any byte below 0x20 (the test
  // misses none); a word that may hold one, such as a line end, is looked at
  // byte by byte. The last few bytes go as one word too, filled up with
  // spaces: most texts are short.
  constexpr uint64_t kOnes = 0x0101010101010101u;
  const auto mayHoldOne = [](uint64_t word) { return ((word - kOnes * 0x20) & ~word & kOnes * 0x80) != 0; };
  const auto find = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      const auto c = static_cast<unsigned char>(bytes[k]);
      if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return k;
    }
    return std::string_view::npos;
  };
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (!mayHoldOne(word)) continue;
    if (const size_t at = find(i, i + 8); at != std::string_view::npos) return at;
  }
  if (i == bytes.size()) return std::string_view::npos;
  uint64_t last = kOnes * ' ';
  std::memcpy(&last, bytes.data() + i, bytes.size() - i);
  return mayHoldOne(last) ? find(i, bytes.size()) : std::string_view::npos;
}

std::string gmAddPathDelimiter(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::string TableField(std::string_view line, int32_t n) {
  if (n < 1) return {};
  size_t pos = 0;
  std::string_view field;
  for (int32_t k = 1; k <= n; ++k) {
    if (k > 1) {
      while (pos < line.size() && isFieldBlank(line[pos])) ++pos;
      if (pos < line.size() && isFieldMark(line[pos])) ++pos;
    }
    while (pos < line.size() && isFieldBlank(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && !isFieldBlank(line[pos]) && !isFieldMark(line[pos])) ++pos;
    field = line.substr(start, pos - start);
    if (start >= line.size() && k < n) return {};
  }
  return std::string(field);
}

std::vector<std::string_view> splitFields(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(mark, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string lineEndsToBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == CR || c == LF) {
      if (c == CR && i + 1 < text.size() && text[i + 1] == LF) ++i;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace torvek
