/*
 * Decides whether a BTD holds everything its start announces, and words the reason when it does
 * not. btdCutShortReason detects the form first. A binary or unknown form is then judged by its
 * length alone against kBTDSizeCC4. A text form is judged by reading lines until the needed number
 * is reached or the stream ends. Either way the stream is left at its start.
 */
#include "btd/BTDCutShort.h"

#include "btd/BTDFormat.h"
#include "btd/BTDLines.h"
#include "core/TextLines.h"
#include "files/FileProblem.h"

namespace torvek {
namespace {

// The lines of the version, the index and the count, then the map name and
// the two briefings.
constexpr int64_t kTextLinesBesideVLs = 6;

// For example, counted(1, "byte", "bytes") gives "1 byte" and counted(0, ...) gives "0 bytes".
std::string counted(uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string btdBinaryCutShortReason(int32_t form, uint64_t length) {
  // Any file at least as long as the CC4 form passes, whichever binary form it is.
  if (length >= kBTDSizeCC4) return {};
  const std::string end = "; the file ends after " + counted(length, "byte", "bytes");
  if (form == kBTDTypeUnknown) {
    return "not a text BTD and too short for a binary one, which has at least " + std::to_string(kBTDSizeCC4) +
           " bytes" + end;
  }
  return "too short for a binary BTD, which has " + std::to_string(kBTDSizeCC4) + " bytes in the CC4 form" + end;
}

namespace {

std::string textReason(BinaryReader& in, int32_t eolMode) {
  // Without any line end the whole file is the version line.
  if (eolMode == kEolNone) return {};
  int64_t lines = 0;
  std::optional<int32_t> count;
  while (lines < btdTextLinesNeeded(count) && !in.eof()) {
    const std::string line = gmReadLine(in, eolMode);
    if (++lines == 3) count = btdCountOfLine(line);
  }
  return btdTextLinesReason(lines, count);
}

}  // namespace

int64_t btdTextLinesNeeded(std::optional<int32_t> count) {
  // A missing count, or one of 0 or below, adds no VL lines, so 6 lines are needed.
  return kTextLinesBesideVLs + (count && *count > 0 ? *count : 0);
}

std::string btdTextLinesReason(int64_t lines, std::optional<int32_t> count) {
  const int64_t needed = btdTextLinesNeeded(count);
  if (lines >= needed) return {};
  const std::string end = "; the file ends after line " + std::to_string(lines);
  if (!count) {
    return "too few lines for a text BTD, which has at least " + std::to_string(kTextLinesBesideVLs) + end;
  }
  return "too few lines for a text BTD whose count line announces " +
         counted(uint64_t(needed - kTextLinesBesideVLs), "VL", "VLs") + ", and so " + std::to_string(needed) +
         " lines" + end;
}

std::string btdCutShortReason(BinaryReader& in, int32_t eolMode) {
  in.seek(0);
  // A file with no bytes is refused as empty before any form is detected.
  if (in.eof()) return fileProblemText(FileProblem::Empty);
  const int32_t form = btdTypeOfStart(in.readBytes(4), in.length());
  in.seek(0);
  std::string reason = form == kBTDTypeText ? textReason(in, eolMode) : btdBinaryCutShortReason(form, in.length());
  in.seek(0);
  return reason;
}

std::string btdCutShortReason(std::string_view bytes) {
  auto in = BinaryReader::fromBytes(std::string(bytes));
  return btdCutShortReason(*in, determineEolMode(bytes));
}

}  // namespace torvek
