// The StratMap.txt reader and writer: a file with control bytes is refused;
// whatever else the file holds, the lists stay within their limits and hold
// UTF-8; a document the writer accepts reads back to the same lists,
// comments, version and side and is written again to the same bytes; and
// after the lists are put into file order as a save does, the writer's
// verdict and bytes hold the same way.
//
// The input's first byte gives the version of the reading window; the rest
// is the file.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "btd/BTDFormat.h"
#include "core/Settings.h"
#include "core/TextLines.h"
#include "stratmap/ListSorting.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapWriter.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

std::string describe(const StratMapDocument& doc, SmList list, int32_t row) {
  std::string text = std::string(listControlName(list)) + " row " + std::to_string(row) + ":";
  for (int32_t c = 0; c < doc.list(list).ColumnCount(); ++c) text += " " + fuzz::shown(doc.list(list).CellRef(row, c));
  return text;
}

void checkLimits(const StratMapDocument& doc) {
  for (SmList list : kAllSmLists) {
    const ListBoxData& data = doc.list(list);
    FUZZ_CHECK(data.ListCount() <= kStratMapMaxRows + kGadgetRowCount,
               std::string(listControlName(list)) + " holds more rows than a file may give");
    FUZZ_CHECK(data.ColumnCount() == columnCount(list), "a list with another number of columns");
    for (int32_t r = 0; r < data.ListCount(); ++r) {
      for (int32_t c = 0; c < data.ColumnCount(); ++c) {
        FUZZ_CHECK(fuzz::isUtf8(data.CellRef(r, c)), "a cell that is not UTF-8: " + describe(doc, list, r));
      }
    }
  }
}

// How expectSame compares a column of a list.
enum class ColumnCheck : uint8_t { Same, MapReference, SameUnlessEmpty, Skipped };

// Per list, what each column must keep through writing and reading back;
// the same for every input, so made once.
const std::vector<ColumnCheck>& columnChecks(SmList list) {
  static const std::array<std::vector<ColumnCheck>, kSmListCount> checks = [] {
    std::array<std::vector<ColumnCheck>, kSmListCount> all;
    for (SmList which : kAllSmLists) {
      std::vector<ColumnCheck>& columns = all[smIndex(which)];
      columns.assign(columnCount(which), ColumnCheck::Same);
      // Map references are written as the map they refer to ("07" and
      // "7.5" as 7).
      for (int32_t c : mapNumberColumns(which)) columns[c] = ColumnCheck::MapReference;
      // An empty gadget comment line is written as the default one.
      if (which == SmList::Gadgets) columns[GadgetCol::Comment] = ColumnCheck::SameUnlessEmpty;
      // Kept for sorting and renumbering, never written.
      if (which == SmList::SM) columns[MapCol::OldNumber] = ColumnCheck::Skipped;
      if (which == SmList::SA) columns[ArrowCol::SortKey] = ColumnCheck::Skipped;
      // The gadget name and offset are filled in by the reader and the
      // gadget loader, never read from the file.
      if (const std::optional<int32_t> c = gadgetNameColumn(which)) columns[*c] = ColumnCheck::Skipped;
      if (const std::optional<int32_t> c = gadgetOffsetColumn(which)) columns[*c] = ColumnCheck::Skipped;
    }
    return all;
  }();
  return checks[smIndex(list)];
}

void expectSame(const StratMapDocument& a, const StratMapDocument& b, const char* when) {
  for (SmList list : kAllSmLists) {
    const ListBoxData& x = a.list(list);
    const ListBoxData& y = b.list(list);
    FUZZ_CHECK(x.ListCount() == y.ListCount(), std::string(when) + ": " + listControlName(list) + " has " +
                                                   std::to_string(x.ListCount()) + " rows, read back " +
                                                   std::to_string(y.ListCount()));
    // An LSA file has no SENAME section: the list keeps only what the map
    // list gives it (number and name).
    const int32_t columns = list == SmList::SENAME && a.version() == 1 ? 2 : x.ColumnCount();
    const std::vector<ColumnCheck>& checks = columnChecks(list);
    for (int32_t r = 0; r < x.ListCount(); ++r) {
      for (int32_t c = 0; c < columns; ++c) {
        const ColumnCheck check = checks[c];
        if (check == ColumnCheck::Skipped) continue;
        const std::string& before = x.CellRef(r, c);
        const std::string& after = y.CellRef(r, c);
        if (check == ColumnCheck::MapReference) {
          FUZZ_CHECK(mapReference(before) == mapReference(after),
                     std::string(when) + ": a map reference changed: " + describe(a, list, r) + " read back as " +
                         describe(b, list, r));
          continue;
        }
        if (check == ColumnCheck::SameUnlessEmpty && before.empty()) continue;
        FUZZ_CHECK(before == after,
                   std::string(when) + ": " + describe(a, list, r) + " read back as " + describe(b, list, r));
      }
    }
  }
  // Every comment line comes back, in its order. The writer fills in an
  // empty block the reader needs and puts a line that marks the missing
  // SENAME section in front of an LSA file's naval block; and where a file
  // gave a negative count, the count written is the rows' (0), so the
  // comments after it may move on to a later block.
  std::string after;
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) after += b.commentBlock(slot);
  size_t at = 0;
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) {
    if (slot == 8 && a.version() == 1) continue;  // an LSA file has no SENAME block
    const std::string& block = a.commentBlock(slot);
    const size_t found = after.find(block, at);
    FUZZ_CHECK(found != std::string::npos, std::string(when) + ": comment block " + std::to_string(slot) + " " +
                                               fuzz::shown(block) + " is lost or out of order");
    at = found + block.size();
  }
  FUZZ_CHECK(a.version() == b.version(), std::string(when) + ": the version changed");
  FUZZ_CHECK(a.scenarioEditorSide() == b.scenarioEditorSide(), std::string(when) + ": the side changed");
}

// Writes doc; when the writer takes it, the file reads back as doc and is
// written again byte for byte. Returns the file and what it read back as
// (nothing when the writer refused doc).
struct RoundTrip {
  StratMapEncoding file;
  std::unique_ptr<StratMapDocument> back;
};

RoundTrip checkRoundTrip(const StratMapDocument& doc, const char* when) {
  RoundTrip trip{encodeStratMap(doc), nullptr};
  const StratMapEncoding& file = trip.file;
  if (file.error) return trip;
  StratMapReadResult back = readStratMap(file.bytes, doc.version(), "StratMap.txt", fuzz::defaultSettings());
  FUZZ_CHECK(!back.error, std::string(when) + ": the written file is refused: " + back.error->message);
  // Without maps the file has no rows after which a comment could tell the
  // version; with them, it must tell it, or a window of the other version
  // would read it otherwise.
  FUZZ_CHECK(back.versionDecided || doc.list(SmList::SM).ListCount() == 0,
             std::string(when) + ": the written file does not tell its version");
  expectSame(doc, *back.document, when);
  const StratMapEncoding again = encodeStratMap(*back.document);
  FUZZ_CHECK(!again.error, std::string(when) + ": what was read back cannot be written: " + again.error->message);
  FUZZ_CHECK(again.bytes == file.bytes, std::string(when) + ": written again, the file differs");
  trip.back = std::move(back.document);
  return trip;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker take(data, size);
  const int32_t startVersion = take.flag() ? 1 : 0;
  const std::string_view bytes = take.restView();
  StratMapReadResult read;
  {
    fuzz::AllocationMeter meter;
    read = readStratMap(bytes, startVersion, "StratMap.txt", fuzz::defaultSettings());
    // Map names are copied into the arrows that refer to them: up to two
    // names of kStratMapMaxNameBytes for every arrow line.
    meter.check(size, {4 * kStratMapMaxNameBytes, 1024 * 1024});
  }
  // Control bytes make a file binary, wherever they stand; a last Ctrl+Z is
  // an end-of-file mark. Looked for only when the file was not refused so.
  if (!read.error || !read.error->message.starts_with("Not a StratMap file: ")) {
    std::string_view text = bytes;
    if (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
    FUZZ_CHECK(firstNonTextByte(text) == std::string_view::npos, "a file with control bytes was not refused as binary");
  }
  // Only a file that begins as the BTD detection knows a text BTD is told
  // as one.
  if (read.error && read.error->message.find("it begins as a text BTD file does") != std::string::npos) {
    FUZZ_CHECK(btdTypeOfStart(bytes.substr(0, 4), bytes.size()) == kBTDTypeText,
               "a file told as a text BTD that does not begin as one");
  }
  if (read.error) {
    FUZZ_CHECK(!read.document, "a refused file left a document");
    FUZZ_CHECK(!read.error->message.empty(), "a refusal without a message");
    return 0;
  }
  FUZZ_CHECK(read.document != nullptr, "no document and no error");
  StratMapDocument& doc = *read.document;
  if (!read.versionDecided) FUZZ_CHECK(doc.version() == startVersion, "an undecided version that is not the window's");
  checkLimits(doc);
  const RoundTrip asRead = checkRoundTrip(doc, "as read");
  prepareForSave(doc, fuzz::defaultSettings());
  // Most documents are in file order already: when the prepared one is
  // written to the very same bytes, reading them back and writing again
  // would only repeat what was checked; it must still match what they read
  // back as.
  if (!asRead.back) {
    checkRoundTrip(doc, "prepared for saving");
    return 0;
  }
  const StratMapEncoding prepared = encodeStratMap(doc);
  if (prepared.error || prepared.bytes != asRead.file.bytes) {
    checkRoundTrip(doc, "prepared for saving");
    return 0;
  }
  expectSame(doc, *asRead.back, "prepared for saving");
  return 0;
}
