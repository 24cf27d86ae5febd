#include "btd/BTDTextForm.h"

#include "btd/BTDFiles.h"
#include "btd/BTDLines.h"
#include "core/TextLines.h"
#include "files/RegularFile.h"

namespace torvek {
namespace {

// The lines of a stream, as a LineSplitter gives those of bytes in memory.
class StreamLines {
 public:
  StreamLines(BinaryReader& in, int32_t mode) : in_(in), mode_(mode) {}
  bool atEnd() const { return in_.eof(); }
  std::string next() { return gmReadLine(in_, mode_); }

 private:
  BinaryReader& in_;
  int32_t mode_;
};

template <class Lines>
std::string nextValue(Lines& lines) {
  if (lines.atEnd()) return {};
  return btdFirstValueOfLine(lines.next());
}

template <class Lines>
BTDTextImage readImage(Lines& lines, int32_t maxVLs) {
  BTDTextImage image;
  if (lines.atEnd()) return image;
  image.hasData = true;
  image.version = nextValue(lines);
  image.indexText = nextValue(lines);
  const int32_t count = lines.atEnd() ? 0 : btdCountOfLine(lines.next());
  for (int32_t i = 0; i < count && i < maxVLs && !lines.atEnd(); ++i) {
    image.vls.push_back(btdNonEmptyFields(lines.next(), kBTDTextVLFields));
  }
  image.mapName = nextValue(lines);
  image.briefingAllied = nextValue(lines);
  image.briefingAxis = nextValue(lines);
  return image;
}

// A value as the form can hold it: a line break inside it would shift every
// later line of the file, and a TAB every later field of its line (or cut a
// one-value line short), so each becomes a blank.
std::string formValue(std::string_view text) {
  std::string value = lineEndsToBlanks(text);
  for (char& c : value) {
    if (c == '\t') c = ' ';
  }
  return value;
}

void appendLine(std::string& out, std::string_view line) { gmWriteLine(out, kEolCRLF, line); }

}  // namespace

BTDTextImage readBTDText(BinaryReader& in, int32_t mode, int32_t maxVLs) {
  StreamLines lines(in, mode);
  return readImage(lines, maxVLs);
}

BTDTextImage readBTDText(std::string_view bytes, int32_t mode, int32_t maxVLs) {
  LineSplitter lines(bytes, mode);
  return readImage(lines, maxVLs);
}

std::string encodeBTDText(const BTDTextImage& image) {
  std::string out;
  appendLine(out, formValue(image.version));
  appendLine(out, formValue(image.indexText));
  appendLine(out, std::to_string(image.vls.size()));
  for (const auto& fields : image.vls) {
    std::string row;
    for (size_t f = 0; f < fields.size(); ++f) {
      if (f > 0) row += '\t';
      // The reader skips empty fields, so an empty one would hand its place
      // to the next: it is written as one blank.
      const std::string value = formValue(fields[f]);
      row += value.empty() ? std::string(" ") : value;
    }
    appendLine(out, row);
  }
  appendLine(out, formValue(image.mapName));
  appendLine(out, formValue(image.briefingAllied));
  appendLine(out, formValue(image.briefingAxis));
  return out;
}

bool writeBTDTextFile(const std::string& path, const BTDTextImage& image, std::string* error) {
  return btdWriteFile(path, encodeBTDText(image), error);
}

std::string AddQuotationMarksToBriefing(const std::string& text) {
  std::string out = text;
  if (out.empty() || out.front() != '"') out.insert(out.begin(), '"');
  if (out.back() != '"') out += '"';
  return out;
}

}  // namespace torvek
