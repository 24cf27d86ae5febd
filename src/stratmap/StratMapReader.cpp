#include "stratmap/StratMapReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "btd/BTDFormat.h"
#include "core/Cp1252.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "core/UiSeam.h"
#include "stratmap/CommentRules.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {
namespace {

constexpr int32_t kLastSection = 15;
constexpr const char* kNotStratMap = "Not a StratMap file";

// A file with a NUL or another control byte is binary, whatever its first
// line says; read as text it would fill the lists with garbage.
std::optional<StratMapError> binaryContent(std::string_view bytes, const std::string& name) {
  const size_t at = firstNonTextByte(bytes);
  if (at == std::string_view::npos) return std::nullopt;
  const auto c = static_cast<unsigned char>(bytes[at]);
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string what = c == 0 ? std::string("a NUL byte")
                                  : std::string("the control byte 0x") + kHex[c >> 4] + kHex[c & 15];
  return StratMapError{std::string(kNotStratMap) + ": '" + name + "' (it holds " + what + " at offset " +
                           std::to_string(at) + ", so it is not a text file).",
                       {}};
}

// At most how many lines bytes hold: one more than their line-end bytes.
uint64_t mostLines(std::string_view bytes) {
  const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
  return 1 + static_cast<uint64_t>(std::count_if(bytes.begin(), bytes.end(), lineEnd));
}

// The fields of a data line between commas, as splitFields gives them, one
// by one; past the last, empty ones.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view line) : rest_(line) {}
  std::string_view next() {
    if (!more_) return {};
    const size_t comma = rest_.find(',');
    more_ = comma != std::string_view::npos;
    const std::string_view field = rest_.substr(0, comma);
    if (more_) rest_.remove_prefix(comma + 1);
    return field;
  }

 private:
  std::string_view rest_;
  bool more_ = true;
};

class Reader {
 public:
  Reader(StratMapDocument& doc, const std::string& name, const Settings& s, std::string_view bytes)
      : doc_(doc), name_(name), settings_(s), bytes_(bytes) {
    for (SmList which : kAllSmLists)
      if (which != SmList::Gadgets) staged_[smIndex(which)] = std::make_unique<ListBoxData>(columnCount(which));
  }

  // A line without its line end; `terminated` is false only for a last line
  // that the file ends without a line end after.
  void comment(std::string_view line, bool terminated);
  // False when the line shows that this is no StratMap file (error()).
  bool data(std::string_view line);
  // Puts the comment blocks, side and counts into the document, and the
  // defaults of what the file gave no gadget comment line or values for.
  void finish();
  bool sawCount() const { return sawMapCount_; }
  bool versionDecided() const { return versionDecided_; }
  const std::optional<StratMapError>& error() const { return error_; }

 private:
  static bool isCountSection(int32_t s) { return s == 0 || s == 3 || s == 9 || s == 10; }
  // The number of lines a section that stores into existing rows takes.
  int32_t linesOf(int32_t s) const;
  void endSection();
  void storeRow(std::string_view line);
  void appendComment(int32_t slot, std::string_view line, bool terminated);
  // "<what>: '<name>' (<why>)."
  bool refuse(const std::string& what, const std::string& why);
  void setFields(SmList list, int32_t firstColumn, std::string_view line, size_t count);
  // Where the list's rows are read into: the document's gadget list, which
  // has its 15 rows already; for every other list a list of its own that no
  // one listens to, so that a cell written costs no notice, handed to the
  // document in one step at the end.
  ListBoxData& rows(SmList which) {
    return which == SmList::Gadgets ? doc_.list(which) : *staged_[smIndex(which)];
  }
  // True when the file starts as the BTD detection knows a text BTD and
  // holds fewer lines than its first line would count maps: that line is a
  // BTD's version number, and the file no StratMap.txt of that many maps.
  bool beginsAsTextBTD(int32_t count) const {
    return btdTypeOfStart(bytes_.substr(0, 4), bytes_.size()) == kBTDTypeText && mostLines(bytes_) < uint64_t(count);
  }
  // The lists the count line of the current section gives rows make room
  // for them at once, rather than growing row by row; for no more rows than
  // the input has lines, whatever a count claims.
  void reserveRows(int32_t count);

  StratMapDocument& doc_;
  const std::string& name_;
  const Settings& settings_;
  std::string_view bytes_;  // the whole input
  int32_t section_ = 0;
  int32_t row_ = 0;
  int32_t count_[kLastSection + 1] = {};  // the count lines of sections 0, 3, 9, 10
  int32_t side_ = 1;
  // Gathered here and stored once: a file may hold very many comment lines.
  std::array<std::string, kCommentSlotCount> blocks_;
  // Gadget rows 0 to gadgetRowsRead_ - 1 have their values from the file;
  // a row's comment line may come from it too.
  int32_t gadgetRowsRead_ = 0;
  std::array<bool, kGadgetRowCount> gadgetCommentRead_{};
  bool sawMapCount_ = false;
  bool versionDecided_ = false;
  std::optional<StratMapError> error_;
  std::string cell_;  // a cell's text, in one buffer for every cell
  std::array<std::unique_ptr<ListBoxData>, kSmListCount> staged_;
};

int32_t Reader::linesOf(int32_t s) const {
  switch (s) {
    case 1: case 2: case 7: case 8: case 13: case 14: return count_[0];
    case 4: return count_[3];
    case 5: return kGadgetRowCount;
    case 6: return 1;
    case 11: return count_[9];
    case 12: return count_[10];
    default: return 0;
  }
}

void Reader::endSection() {
  ++section_;
  row_ = 0;
  // A section with nothing to take ends as soon as it is reached; comment
  // lines then go to the first section that takes a line.
  while (section_ < kLastSection && !isCountSection(section_) && linesOf(section_) == 0) ++section_;
}

bool Reader::refuse(const std::string& what, const std::string& why) {
  error_ = StratMapError{what + ": '" + name_ + "' (" + why + ").", {}};
  return false;
}

void Reader::appendComment(int32_t slot, std::string_view line, bool terminated) {
  std::string& block = blocks_[slot];
  appendCp1252AsUtf8(block, line);
  // The file's last line keeps its missing line end in the closing block, so
  // a file saved by this program reads and saves back to the same bytes.
  if (terminated || slot != kLastSection) block += "\r\n";
}

void Reader::finish() {
  for (SmList which : kAllSmLists)
    if (staged_[smIndex(which)]) doc_.list(which).takeRowsFrom(*staged_[smIndex(which)]);
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot)
    doc_.setCommentBlock(slot, std::move(blocks_[slot]));
  doc_.setScenarioEditorSide(side_);
  doc_.setFileCounts({count_[0], count_[3], kGadgetRowCount, side_, count_[9], count_[10]});
  for (int32_t r = 0; r < kGadgetRowCount; ++r)
    defaultGadgetRowTLD(doc_, r, !gadgetCommentRead_[r], r >= gadgetRowsRead_);
}

void Reader::comment(std::string_view line, bool terminated) {
  if (section_ == 5 && row_ < kGadgetRowCount) {
    if (row_ == 0 && !isFirstGadgetComment(blocks_[5], line)) {
      appendComment(5, line, terminated);
    } else {
      cell_.clear();
      appendCp1252AsUtf8(cell_, line);
      doc_.list(SmList::Gadgets).setCell(row_, GadgetCol::Comment, cell_);
      gadgetCommentRead_[row_] = true;
    }
    return;
  }
  if (section_ == 8) {
    versionDecided_ = true;
    if (marksSenameBlock(line)) {
      doc_.SetStratmapVersion(0);
    } else {
      section_ = 9;
      doc_.SetStratmapVersion(1);
    }
  }
  appendComment(section_, line, terminated);
}

bool Reader::data(std::string_view line) {
  if (section_ == kLastSection) return true;
  if (isCountSection(section_)) {
    int32_t& count = count_[section_];
    if (count == 0) {
      if (section_ == 0) {
        if (!isPlainInteger(line) || textToInt32(line) < 0)
          return refuse(kNotStratMap, "its first data line is not the number of maps");
        sawMapCount_ = true;
      }
      count = textToInt32(line);
      if (count > kStratMapMaxRows) {
        if (section_ == 0 && beginsAsTextBTD(count))
          return refuse(kNotStratMap, "it begins as a text BTD file does, with the version number " +
                                          std::string(withoutBlanksAround(line)) + ", not with a number of maps");
        return refuse("File too large", "a count of " + std::to_string(count) + " rows is more than " +
                      std::to_string(kStratMapMaxRows));
      }
      row_ = 0;
      reserveRows(count);
      if (count == 0) endSection();
      return true;
    }
  }
  const int32_t lines = isCountSection(section_) ? count_[section_] : linesOf(section_);
  // Only a negative count leaves the row counter at or above the count.
  if (row_ >= lines) {
    endSection();
    return true;
  }
  if (section_ == 0 && line.size() > kStratMapMaxNameBytes)
    return refuse("Map name too long", "map name " + std::to_string(row_) + " is longer than " +
                  std::to_string(kStratMapMaxNameBytes) + " characters");
  storeRow(line);
  if (++row_ >= lines) endSection();
  return true;
}


void Reader::reserveRows(int32_t count) {
  // Every row takes a line, and every line but the last a line end.
  count = static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(count), bytes_.size() + 1));
  switch (section_) {
    case 0:
      for (SmList list : {SmList::SM, SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
        rows(list).reserveRows(count);
      break;
    case 3: rows(SmList::SA).reserveRows(count); break;
    case 9: rows(SmList::NavalAllied).reserveRows(count); break;
    case 10: rows(SmList::NavalAxis).reserveRows(count); break;
    default: break;
  }
}

void Reader::setFields(SmList list, int32_t firstColumn, std::string_view line, size_t count) {
  ListBoxData& data = rows(list);
  FieldCursor fields(line);
  for (size_t k = 0; k < count; ++k) {
    cell_.clear();
    appendCp1252AsUtf8(cell_, fields.next());
    data.setCell(row_, firstColumn + static_cast<int32_t>(k), cell_);
  }
}

void Reader::storeRow(std::string_view line) {
  switch (section_) {
    case 0: {
      // Written with the digits of the map count at once; the numbers are
      // padded again once the file is read (ActualizeIndexFormat), which
      // then finds them right unless the file ends early.
      const std::string number = formatWithDigits(row_, mapNumberDigits(count_[0]));
      const std::string name = cp1252ToUtf8(line);
      for (SmList list : {SmList::SM, SmList::SEMAP, SmList::SENAME, SmList::Debrief,
                          SmList::RedCircle}) {
        ListBoxData& data = rows(list);
        const int32_t r = data.AddRow(number);
        data.setCell(r, 1, name);
      }
      break;
    }
    case 1: setFields(SmList::SM, MapCol::CenterX, line, 2); break;
    case 2: setFields(SmList::SM, MapCol::X, line, 4); break;
    case 3: {
      ListBoxData& arrows = rows(SmList::SA);
      FieldCursor fields(line);
      const int32_t r = arrows.AddRow(cp1252ToUtf8(fields.next()));
      arrows.setCell(r, ArrowCol::End, cp1252ToUtf8(fields.next()));
      arrows.setCell(r, ArrowCol::GdgName, GetGDGNameStraArrow(r, settings_));
      break;
    }
    case 4: setFields(SmList::SA, ArrowCol::X, line, 4); break;
    case 5:
      setFields(SmList::Gadgets, GadgetCol::X, line, 4);
      gadgetRowsRead_ = row_ + 1;
      break;
    case 6: side_ = textToInt32(line); break;
    case 9:
    case 10: {
      ListBoxData& naval = rows(section_ == 9 ? SmList::NavalAllied : SmList::NavalAxis);
      // The number's value as plain decimal ("07" gives "7"); a line with no
      // number keeps its text, so that it stands out as no map at all.
      const std::optional<double> value = numberValue(line);
      naval.AddRow(value ? numberToText(*value) : cp1252ToUtf8(line));
      break;
    }
    case 7:
    case 8:
    case 11:
    case 12:
    case 13: {
      const SmList list = section_ == 7    ? SmList::SEMAP
                          : section_ == 8  ? SmList::SENAME
                          : section_ == 11 ? SmList::NavalAllied
                          : section_ == 12 ? SmList::NavalAxis
                                           : SmList::Debrief;
      setFields(list, RectCol::X, line, 4);
      rows(list).setCell(row_, RectCol::GdgName, gadgetEntryName(list, row_, settings_));
      break;
    }
    case 14: setFields(SmList::RedCircle, RectCol::X, line, 2); break;
    default: break;
  }
}

}  // namespace

StratMapReadResult readStratMap(std::string_view bytes, int32_t startVersion,
                                const std::string& name, const Settings& s) {
  StratMapReadResult result;
  // A last Ctrl+Z is the end-of-file mark of old editors, not content.
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
  if ((result.error = binaryContent(bytes, name))) return result;
  // finish() sets every comment block and the gadget defaults the file did
  // not replace.
  auto doc = std::make_unique<StratMapDocument>(startVersion, StratMapDocument::WithoutDefaults{});
  Reader reader(*doc, name, s, bytes);
  const int32_t mode = determineEolMode(bytes);
  const char lineEnd = mode == kEolCR ? '\r' : '\n';
  const bool lastLineEnded = mode != kEolNone && !bytes.empty() && bytes.back() == lineEnd;
  LineSplitter lines(bytes, mode);
  while (!lines.atEnd()) {
    const std::string_view line = lines.next();
    const bool terminated = !lines.atEnd() || lastLineEnded;
    if (!line.empty() && line[0] == '#') {
      reader.comment(line, terminated);
    } else if (!reader.data(line)) {
      result.error = reader.error();
      return result;
    }
    // The document is not shown yet, so letting paint events run is safe.
    ui().yieldTurn();
  }
  if (!reader.sawCount()) {
    result.error = StratMapError{
        std::string(kNotStratMap) + ": '" + name + "' (it holds no number of maps).", {}};
    return result;
  }
  {
    // The numbers and names carried over are told once per run of rows.
    StratMapChangeBatch batch(*doc);
    reader.finish();
    ActualizeIndexFormat(*doc, -1, s);
  }
  doc->MarkChanged(false);
  result.versionDecided = reader.versionDecided();
  result.document = std::move(doc);
  return result;
}

}  // namespace torvek
