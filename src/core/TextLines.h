#pragma once
// Reading and writing text files line by line with any line-end convention,
// plus the small text helpers the file readers share. Lines are the
// file's bytes exactly (game text is Windows-1252 and is never converted
// here); a line never holds a CR or LF byte.
//
// A text reader: mode = gmDetermineEOL_Delimiter(path); open a BinaryReader
// on the file; while (!in.eof()) line = gmReadLine(in, mode). Test eof()
// before each call: a call at the end returns "", like an empty line does.
// A text writer calls gmWriteLine once per line; BTD and StratMap.txt writers
// pass kEolCRLF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

// Line-end modes. There is no mode 1. The reader treats every value other
// than 0, 2 and 3 as kEolNone; the writer treats every value other than 0 and
// 2 as CR LF.
inline constexpr int32_t kEolLF = 0;
inline constexpr int32_t kEolCR = 2;
inline constexpr int32_t kEolCRLF = 3;
inline constexpr int32_t kEolNone = -1;

// The line-end mode of a file, decided by its first run of CR and LF bytes:
// CR only gives kEolCR, LF only kEolLF, both (any order and number) kEolCRLF.
// No line end at all, an empty path, a missing, unreadable or folder item, or
// a file that cannot be opened give kEolNone; nothing is shown.
int32_t gmDetermineEOL_Delimiter(const std::string& path);
// The same for a file already open, scanned from its start.
int32_t gmDetermineEOL_Delimiter(const RegularFile& file);
// The same rule on bytes already in memory.
int32_t determineEolMode(std::string_view bytes);

// The next line: LF ends it in modes 0 and 3, CR in mode 2, nothing in any
// other mode (the rest of the stream is one line). CR and LF bytes that do not
// end the line are dropped. The ending byte is consumed, not returned.
std::string gmReadLine(BinaryReader& in, int32_t mode);

// The lines of text already in memory, as gmReadLine reads them from a
// stream of the same bytes; a line that holds no CR or LF to drop is not
// copied.
class LineSplitter {
 public:
  LineSplitter(std::string_view bytes, int32_t mode);
  bool atEnd() const { return pos_ >= bytes_.size(); }
  // The next line; valid until the next call (or while bytes live).
  std::string_view next();

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool lfEnds_;
  bool crEnds_;
  std::string line_;
};

// Writes text and its line end (CR for mode 2, LF for mode 0, else CR LF) in
// one write.
void gmWriteLine(BinaryWriter& out, int32_t mode, std::string_view text);
// The same, appended to a buffer that is saved later.
void gmWriteLine(std::string& out, int32_t mode, std::string_view text);

// The offset of the first byte that a text file does not hold: a NUL or any
// other control byte than TAB, CR and LF; std::string_view::npos when there
// is none.
size_t firstNonTextByte(std::string_view bytes);

// A folder path ending with "/" so names can be appended; "" stays "".
std::string gmAddPathDelimiter(std::string path);

// Field n (from 1) of a line of values separated by blanks and TABs. A field
// also ends at "," or ";": one such mark between two fields is skipped along
// with the blanks and TABs around it, and two marks in a row enclose an empty
// field ("1,,3" gives "1", "", "3"). n below 1, or a line with fewer fields,
// gives "".
std::string TableField(std::string_view line, int32_t n);

// The parts of text between the marks, in order, empty ones included:
// "a;;b" gives "a", "", "b"; "" gives one empty part. The parts point into
// text.
std::vector<std::string_view> splitFields(std::string_view text, char mark);

// text with each line end (CR LF, CR or LF) turned into one blank, for
// values that must stay on one line of a file or in one cell.
std::string lineEndsToBlanks(std::string_view text);

}  // namespace torvek
