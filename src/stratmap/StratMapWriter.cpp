/*
 * Turns a StratMapDocument into the bytes of a StratMap.txt with CR LF line ends, or into an error
 * message. Writer::run writes the sections in file order, each preceded by its comment block
 * (slots 0 to 15), and a chain of && stops at the first failing part. Each part checks the
 * document against what the reader accepts before writing it: Windows-1252 text, no control bytes
 * or line breaks in a cell, no comma inside a joined cell, row counts, name length and total size.
 * fail stores the message and returns false, and run hands out the bytes only when no error was
 * stored.
 */
#include "stratmap/StratMapWriter.h"

#include <vector>

#include "core/Cp1252.h"
#include "core/TextLines.h"
#include "stratmap/CommentRules.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/RowLimit.h"
#include "stratmap/StratMapReader.h"

namespace torvek {
namespace {

// The slot of the block after the last section; it alone may leave its last line without a line
// end.
constexpr int32_t kLastSection = 15;

// Indexed by comment-block slot; used only for the wording of block errors.
const char* const kSectionNames[kSectionCount] = {
    "the map names",           "the map centres",          "the map areas",
    "the arrows",              "the arrow rectangles",     "the start-screen gadgets",
    "the scenario-editor side", "the SEMAP rectangles",    "the SENAME rectangles",
    "the Allied naval maps",   "the Axis naval maps",      "the Allied ship rectangles",
    "the Axis ship rectangles", "the debrief rectangles",  "the red circles",
    "the end of the file"};

// Example: slot 3 gives "before the arrows", slot 15 "at the end of the file".
std::string blockName(int32_t slot) {
  return slot == kLastSection ? "at the end of the file"
                              : std::string("before ") + kSectionNames[slot];
}

// The Windows-1252 bytes of a text into buffer, or nothing when a
// character has no byte there (the plain conversion would put "?" in its
// place); ASCII text is its own bytes. Valid while text and buffer are.
std::optional<std::string_view> encodeExactly(const std::string& text, std::string& buffer) {
  // ASCII text is returned as a view of text itself, and buffer is left untouched.
  if (asciiPrefixLength(text) == text.size()) return std::string_view(text);
  buffer.clear();
  // Cleared first so bytes from an earlier call are not kept in front of this text.
  if (!appendUtf8AsCp1252Exactly(buffer, text)) return std::nullopt;
  return std::string_view(buffer);
}

bool hasLineBreak(std::string_view text) {
  return text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos;
}

using Lines = std::vector<std::string_view>;

// Gives each line of a comment block to take; false when the block is not
// made of comment lines each ended by CR LF (the closing block may leave its
// last line open).
template <class Take>
bool forEachBlockLine(std::string_view bytes, bool closing, Take take) {
  // An empty block yields no lines and returns true. Example: "# a\r\n# b" passes only when
  // closing is true, since its last line has no CR LF.
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos);
    const std::string_view line =
        bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Refuses an empty line (two CR LF in a row), a line not starting with "#" and a lone CR or LF
    // inside a line.
    if (line.empty() || line[0] != '#' || hasLineBreak(line)) return false;
    take(line);
    if (end == std::string_view::npos) return closing;
    pos = end + 2;
  }
  return true;
}

// The lines of a comment block, or nothing when it is no comment block.
std::optional<Lines> blockLines(std::string_view bytes, bool closing) {
  Lines lines;
  if (!forEachBlockLine(bytes, closing, [&](std::string_view line) { lines.push_back(line); })) return std::nullopt;
  return lines;
}

class Writer {
 public:
  // n_ is the number of maps, fixed for the whole write; each per-map list is checked against it.
  explicit Writer(const StratMapDocument& doc)
      : doc_(doc), n_(doc.list(SmList::SM).ListCount()) {}

  StratMapEncoding run();

 private:
  // Returns false so a caller can write "return fail(...)" and the && chains stop there.
  bool fail(std::string message);
  bool rowFail(SmList list, int32_t row, const std::string& what);
  // The count line of a list, within the reader's limit.
  bool countLine(SmList list, int32_t count);
  void line(std::string_view bytes) { gmWriteLine(out_, kEolCRLF, bytes); }
  // The encoded, checked block of a slot, or nothing after a failure.
  std::optional<std::string> block(int32_t slot);
  // The same, valid until the next call.
  std::optional<std::string_view> blockBytes(int32_t slot);
  bool writeBlock(int32_t slot);
  // The cell's bytes, checked to fit on a line of the file; valid until the
  // next call.
  std::optional<std::string_view> cellBytes(SmList list, int32_t row, int32_t column);
  bool joined(SmList list, int32_t row, int32_t firstColumn, int32_t count);
  bool reference(SmList list, int32_t row, int32_t column, const char* what, std::string& number);
  bool rectangles(SmList list, int32_t rows, int32_t firstColumn, int32_t count);
  bool perMapRows(SmList list, int32_t firstColumn, int32_t count);
  bool mapSections();
  bool arrowSections();
  bool gadgetSection();
  bool sideSection();
  bool senameSection();
  bool navalSections();

  const StratMapDocument& doc_;
  const int32_t n_;
  std::string out_;
  std::optional<StratMapError> error_;
  std::string cellBytes_;  // a cell's bytes when they differ from its text
  std::string blockBytes_;  // a block's bytes when they differ from its text
};

bool Writer::fail(std::string message) {
  error_ = StratMapError{std::move(message), {}};
  return false;
}

bool Writer::rowFail(SmList list, int32_t row, const std::string& what) {
  // The row is shown counted from 1.
  return fail("Nothing was saved: the " + std::string(listDisplayName(list)) + ", row " +
              std::to_string(row + 1) + ": " + what + ".");
}

bool Writer::countLine(SmList list, int32_t count) {
  // Checked before the line is written, so no count above the reader's limit reaches the file.
  if (count > kStratMapMaxRows)
    return fail("Nothing was saved: the " + std::string(listDisplayName(list)) + " has " + std::to_string(count) +
                " rows; " + rowLimitSentence() + ", and a longer one would not open again.");
  line(std::to_string(count));
  return true;
}

std::optional<std::string_view> Writer::blockBytes(int32_t slot) {
  // blockBytes_ is reused on every call, so the returned view may point into it and is valid only
  // until the next call; block() copies it for that reason.
  const std::optional<std::string_view> encoded = encodeExactly(doc_.commentBlock(slot), blockBytes_);
  if (!encoded) {
    fail("Nothing was saved: the comment lines " + blockName(slot) +
         " hold a character that Windows-1252 cannot store.");
    return std::nullopt;
  }
  const std::string_view bytes = *encoded;
  // The reader refuses a file with control bytes.
  if (firstNonTextByte(bytes) != std::string::npos) {
    fail("Nothing was saved: the comment lines " + blockName(slot) +
         " hold a control character, which a text file cannot hold.");
    return std::nullopt;
  }
  // Only slot 15 may leave its last line open; any other block must end with CR LF, because the
  // next section starts right after it.
  if (!forEachBlockLine(bytes, slot == kLastSection, [](std::string_view) {})) {
    fail("Nothing was saved: the comment lines " + blockName(slot) +
         " are damaged; each must begin with \"#\" and end with a line end.");
    return std::nullopt;
  }
  return bytes;
}

// A copy that outlives later calls; gadgetSection holds blocks 4 and 5 at once, and the SENAME and
// naval sections may replace the block with a default.
std::optional<std::string> Writer::block(int32_t slot) {
  const std::optional<std::string_view> bytes = blockBytes(slot);
  if (!bytes) return std::nullopt;
  return std::string(*bytes);
}

bool Writer::writeBlock(int32_t slot) {
  const std::optional<std::string_view> bytes = blockBytes(slot);
  if (!bytes) return false;
  // Appended as it stands, since a valid block already carries its own line ends.
  out_ += *bytes;
  return true;
}

std::string cellName(SmList list, int32_t column) { return "the \"" + columnHeadings(list)[column] + "\" cell"; }

std::optional<std::string_view> Writer::cellBytes(SmList list, int32_t row, int32_t column) {
  // The cell's text is encoded into cellBytes_, which the next cell overwrites.
  const std::optional<std::string_view> encoded = encodeExactly(doc_.list(list).CellRef(row, column), cellBytes_);
  if (!encoded) {
    rowFail(list, row, cellName(list, column) + " holds a character that Windows-1252 cannot store");
    return std::nullopt;
  }
  const std::string_view bytes = *encoded;
  // Tested on the encoded bytes, before the cell reaches the file.
  if (hasLineBreak(bytes)) {
    rowFail(list, row, cellName(list, column) + " holds a line break");
    return std::nullopt;
  }
  if (firstNonTextByte(bytes) != std::string::npos) {
    rowFail(list, row, cellName(list, column) + " holds a control character, which a text file cannot hold");
    return std::nullopt;
  }
  return bytes;
}

// Written straight into the file: after a failure nothing of it is kept.
bool Writer::joined(SmList list, int32_t row, int32_t firstColumn, int32_t count) {
  // The cells go on one line separated by commas: cells "10", "20", "30", "40" give "10,20,30,40".
  for (int32_t k = 0; k < count; ++k) {
    const int32_t column = firstColumn + k;
    const std::optional<std::string_view> bytes = cellBytes(list, row, column);
    if (!bytes) return false;
    if (bytes->find(',') != std::string::npos)
      return rowFail(list, row, cellName(list, column) + " holds a comma, which would split it in two");
    // Only the first cell is tested, since only the start of a line can make it read as a comment.
    if (k == 0 && !bytes->empty() && bytes->front() == '#')
      return rowFail(list, row, cellName(list, column) + " begins with \"#\", which would read back as a comment line");
    if (k) out_ += ',';
    out_ += *bytes;
  }
  // Ends the line that the cells were appended to.
  line({});
  return true;
}

bool Writer::reference(SmList list, int32_t row, int32_t column, const char* what,
                       std::string& number) {
  // The number comes from mapReference on the cell's text; a cell without one fails the whole
  // save.
  const std::optional<int32_t> map = mapReference(doc_.list(list).CellRef(row, column));
  if (!map) return rowFail(list, row, std::string(what) + " has no map number");
  number = std::to_string(*map);
  return true;
}

bool Writer::rectangles(SmList list, int32_t rows, int32_t firstColumn, int32_t count) {
  for (int32_t r = 0; r < rows; ++r)
    if (!joined(list, r, firstColumn, count)) return false;
  return true;
}

bool Writer::perMapRows(SmList list, int32_t firstColumn, int32_t count) {
  const ListBoxData& rows = doc_.list(list);
  // Fewer rows than maps fails; extra rows are allowed and only the first n_ are written.
  if (rows.ListCount() < n_) {
    switch (list) {
      case SmList::SEMAP: return fail("The SEMAP list contains less lines then expected.");
      case SmList::SENAME: return fail("The SENAME list contains less lines then expected.");
      case SmList::Debrief: return fail("The DebriefScreen list contains less lines then expected.");
      default: return fail("The RedCircle-Hotspot list contains less lines then expected.");
    }
  }
  // The file stores these rows by position: row i is map i's.
  for (int32_t r = 0; r < n_; ++r) {
    // Example: a row 2 whose number cell reads 3, or holds no number, stops the save.
    const std::optional<double> map = numberValue(rows.CellRef(r, RectCol::Number));
    if (!map || *map != static_cast<double>(r))
      return rowFail(list, r, "it is not map " + std::to_string(r) +
                                  "'s row; the lists must be in map order");
  }
  return rectangles(list, n_, firstColumn, count);
}

bool Writer::mapSections() {
  const ListBoxData& maps = doc_.list(SmList::SM);
  // The file numbers maps by position, and references hold those numbers.
  for (int32_t r = 0; r < n_; ++r) {
    // The same rule as for the per-map lists: row r must carry the number r, because the file
    // numbers maps by position.
    const std::optional<double> number = numberValue(maps.CellRef(r, MapCol::Number));
    if (!number || *number != static_cast<double>(r))
      return rowFail(SmList::SM, r, "its number is not its position; renumber the maps first");
  }
  if (!writeBlock(0) || !countLine(SmList::SM, n_)) return false;
  for (int32_t r = 0; r < n_; ++r) {
    const std::optional<std::string_view> name = cellBytes(SmList::SM, r, MapCol::Name);
    if (!name) return false;
    // A name starting with "#" would read back as a comment line, so it is refused before it is
    // written.
    if (!name->empty() && name->front() == '#')
      return rowFail(SmList::SM, r, "the map name begins with \"#\", which would read back as a comment line");
    // The limit applies to the encoded bytes, not to the characters of the text.
    if (name->size() > kStratMapMaxNameBytes)
      return rowFail(SmList::SM, r, "the map name is longer than " + std::to_string(kStratMapMaxNameBytes) +
                                        " characters, and the file would not open again");
    line(*name);
  }
  // One line per map each time: first the 2 centre cells from CenterX, then the 4 area cells from
  // X.
  return writeBlock(1) && rectangles(SmList::SM, n_, MapCol::CenterX, 2) && writeBlock(2) &&
         rectangles(SmList::SM, n_, MapCol::X, 4);
}

bool Writer::arrowSections() {
  const int32_t m = doc_.list(SmList::SA).ListCount();
  if (!writeBlock(3) || !countLine(SmList::SA, m)) return false;
  for (int32_t r = 0; r < m; ++r) {
    std::string start, end;
    if (!reference(SmList::SA, r, ArrowCol::Start, "the start map", start) ||
        !reference(SmList::SA, r, ArrowCol::End, "the end map", end))
      return false;
    // Written as "start,end", each a map number.
    line(start + "," + end);
  }
  return writeBlock(4) && rectangles(SmList::SA, m, ArrowCol::X, 4);
}

bool Writer::gadgetSection() {
  const ListBoxData& gadgets = doc_.list(SmList::Gadgets);
  // The file has no count line for the gadgets, so the row count must be exactly kGadgetRowCount.
  if (gadgets.ListCount() != kGadgetRowCount)
    return fail("Nothing was saved: the start-screen gadget list has " +
                std::to_string(gadgets.ListCount()) + " rows; the file needs exactly 15.");
  std::optional<std::string> block5 = block(5);
  if (!block5) return false;
  // With no arrows, the arrow block is read together with this one.
  std::string before;
  // With no arrows there are no arrow rectangle lines, so the reader sees block 4 and block 5 as
  // one run of comment lines, and both are tested together.
  if (doc_.list(SmList::SA).ListCount() == 0) {
    const std::optional<std::string> block4 = block(4);
    if (!block4) return false;
    before = *block4;
  }
  // The reader takes the first gadget's comment line for the section's own
  // block while that block is empty.
  if (before.empty() && block5->empty()) block5 = defaultCommentBlock(5);
  const std::string read = before + *block5;
  const std::vector<std::string_view> lines = blockLines(read, false).value_or(Lines());
  // The test begins with the second line of the run; a "# Axis" first line is let through.
  for (size_t i = 1; i < lines.size(); ++i)
    if (beginsWithAxis(lines[i]))
      return fail("Nothing was saved: a comment line before the start-screen gadgets begins with "
                  "\"# Axis\" and would read back as the first gadget's comment line.");
  // Only block 5 is written; block 4 is already in the file after the arrow rectangles.
  out_ += *block5;
  for (int32_t r = 0; r < kGadgetRowCount; ++r) {
    const std::optional<std::string_view> bytes = cellBytes(SmList::Gadgets, r, GadgetCol::Comment);
    if (!bytes) return false;
    // An empty comment cell takes the default comment of that row's position.
    const std::string_view comment = bytes->empty() ? std::string_view(gadgetDefaults()[r].comment) : *bytes;
    if (comment[0] != '#') return rowFail(SmList::Gadgets, r, "the comment line does not begin with \"#\"");
    // The reader tells the first gadget's comment from the block by its "# Axis" start, so row 0
    // must keep it.
    if (r == 0 && !beginsWithAxis(comment))
      return rowFail(SmList::Gadgets, r,
                     "the comment line must begin with \"# Axis\", or it reads back as a block comment");
    // Each gadget writes its comment line, then its four cells from X as one line.
    line(comment);
    if (!joined(SmList::Gadgets, r, GadgetCol::X, 4)) return false;
  }
  return true;
}

bool Writer::sideSection() {
  if (!writeBlock(6)) return false;
  // The side is written as a number on its own line after block 6.
  line(std::to_string(doc_.scenarioEditorSide()));
  return true;
}

bool Writer::senameSection() {
  std::optional<std::string> block8 = block(8);
  if (!block8) return false;
  // With no maps the block is written as it stands, without the SENAME test.
  if (n_ > 0) {
    // Without a line holding "SENAME" there, the file tells no version.
    if (block8->empty()) block8 = defaultCommentBlock(8);
    const Lines lines = blockLines(*block8, false).value_or(Lines());
    for (std::string_view l : lines)
      if (!marksSenameBlock(l))
        return fail("Nothing was saved: every comment line before the SENAME rectangles must hold "
                    "\"SENAME\" within its first 12 characters.");
  }
  out_ += *block8;
  return perMapRows(SmList::SENAME, RectCol::X, 4);
}

bool Writer::navalSections() {
  std::optional<std::string> block9 = block(9);
  if (!block9) return false;
  // For an LSA file with maps, the default block 9 goes first when block 9 is empty or starts with
  // a SENAME line, so that a line not naming SENAME follows the SEMAP rows.
  if (!doc_.IsStratmapVersionTLD() && n_ > 0) {
    // An LSA file tells its version by a comment line after the SEMAP rows
    // that does not name SENAME.
    const Lines lines = blockLines(*block9, false).value_or(Lines());
    if (lines.empty() || marksSenameBlock(lines.front())) out_ += defaultCommentBlock(9);
  }
  out_ += *block9;
  // Each naval list writes its count line and then one map number per row; block 10 comes between
  // the Allied and the Axis lists.
  for (SmList list : {SmList::NavalAllied, SmList::NavalAxis}) {
    if (list == SmList::NavalAxis && !writeBlock(10)) return false;
    const int32_t count = doc_.list(list).ListCount();
    if (!countLine(list, count)) return false;
    for (int32_t r = 0; r < count; ++r) {
      std::string number;
      if (!reference(list, r, RectCol::Number, "the map", number)) return false;
      line(number);
    }
  }
  // The ship rectangles follow in the same Allied-then-Axis order, each after its own block.
  return writeBlock(11) &&
         rectangles(SmList::NavalAllied, doc_.list(SmList::NavalAllied).ListCount(), RectCol::X, 4) &&
         writeBlock(12) &&
         rectangles(SmList::NavalAxis, doc_.list(SmList::NavalAxis).ListCount(), RectCol::X, 4);
}

StratMapEncoding Writer::run() {
  // Room for a small campaign's file at once; a larger one grows from there.
  out_.reserve(8 * 1024);
  // File order. The SENAME section exists only in TLD files, so for other versions the parenthesis
  // is true without writing anything.
  const bool ok = mapSections() && arrowSections() && gadgetSection() && sideSection() &&
                  writeBlock(7) && perMapRows(SmList::SEMAP, RectCol::X, 4) &&
                  (!doc_.IsStratmapVersionTLD() || senameSection()) && navalSections() &&
                  writeBlock(13) && perMapRows(SmList::Debrief, RectCol::X, 4) && writeBlock(14) &&
                  perMapRows(SmList::RedCircle, RectCol::X, 2) && writeBlock(15);
  // The reader refuses a larger file unread.
  if (ok && out_.size() > kStratMapMaxFileBytes)
    fail("Nothing was saved: the file would take " + std::to_string(out_.size()) + " bytes; a StratMap.txt of more than " +
         std::to_string(kStratMapMaxFileBytes) + " bytes would not open again.");
  StratMapEncoding result;
  // On any failure the bytes stay empty and only the error is handed back, so a partly built out_
  // never leaves the writer.
  if (ok && !error_) result.bytes = std::move(out_);
  result.error = std::move(error_);
  return result;
}

}  // namespace

// A fresh Writer per call, so no output or error is carried over from an earlier save.
StratMapEncoding encodeStratMap(const StratMapDocument& doc) { return Writer(doc).run(); }

}  // namespace torvek
