#include "gadgets/ScrnGadgLoad.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/FolderListing.h"
#include "core/Cp1252.h"
#include "gadgets/ArchiveLoadHeader.h"
#include "core/ListBoxData.h"
#include "gadgets/GadgetOffsetText.h"
#include "gadgets/GdgMatching.h"
#include "gadgets/ScrnGadgArchive.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// The order in which the lists' images are decoded.
constexpr SmList kDecodeOrder[] = {SmList::Debrief,   SmList::SEMAP, SmList::SENAME, SmList::NavalAllied,
                                   SmList::NavalAxis, SmList::SA,    SmList::SM};
// The order in which the lists are checked after a load.
constexpr SmList kCheckOrder[] = {SmList::SA,          SmList::SM,        SmList::SEMAP,  SmList::SENAME,
                                  SmList::NavalAllied, SmList::NavalAxis, SmList::Debrief};

// The count index entries, which the file holds whole (checked before).
std::vector<GdgEntryName> readEntryNames(BinaryReader& stream, int32_t count) {
  const uint64_t whole = uint64_t(count);
  std::string bytes(static_cast<size_t>(whole * kGdgIndexEntrySize), '\0');
  stream.seek(kArchiveHeaderSize);
  stream.readInto(bytes.data(), bytes.size());
  std::vector<GdgEntryName> entries;
  entries.reserve(static_cast<size_t>(whole));
  for (uint64_t i = 0; i < whole; ++i) {
    const GdgIndexEntry e =
        decodeGdgIndexEntry(reinterpret_cast<const unsigned char*>(bytes.data()) + i * kGdgIndexEntrySize);
    entries.push_back({cp1252ToUtf8(e.name), e.tableOffset});
  }
  return entries;
}

// The rows of one list whose GDG-offset cell holds an offset text, with it.
struct RowOffset {
  int32_t row;
  uint32_t offset;
};

std::vector<RowOffset> rowOffsets(const ListBoxData& data, int32_t column) {
  std::vector<RowOffset> rows;
  for (int32_t row = 0, count = data.ListCount(); row < count; ++row)
    if (const std::optional<uint32_t> offset = gadgetOffsetFromText(data.CellRef(row, column)))
      rows.push_back({row, *offset});
  return rows;
}

// Decodes every image the lists' rows name in the order of the file, so the
// reader moves forward through it and each read of the file serves many
// records and their pixels; the rows then take their images from the
// archive's cache. Returns each list's rows with their offsets, read once.
std::vector<std::vector<RowOffset>> decodeInFileOrder(StratMapDocument& doc, ScrnGadgArchive& archive,
                                                      BinaryReader& stream) {
  std::vector<std::vector<RowOffset>> rows;
  std::vector<uint32_t> offsets;
  for (SmList list : kDecodeOrder) {
    const std::optional<int32_t> column = gadgetOffsetColumn(list);
    rows.push_back(column ? rowOffsets(doc.list(list), *column) : std::vector<RowOffset>{});
    for (const RowOffset& r : rows.back()) offsets.push_back(r.offset);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  for (uint32_t offset : offsets) archive.imageAt(stream, offset);
  return rows;
}

// The seven lists' cell notices, held while the load writes thousands of
// name, offset and image cells, so the views hear of them once per run of
// rows. Released in the open, not by a destructor: a view that fails while
// hearing of them ends the load with its error like any other failure.
class HeldCellNotices {
 public:
  explicit HeldCellNotices(StratMapDocument& doc) {
    for (SmList list : kAllSmLists) batches_.push_back(std::make_unique<ListBoxData::ChangeBatch>(&doc.list(list)));
  }
  // Every list tells its views; the first failure is passed on after that.
  void release() {
    std::exception_ptr failure;
    for (auto& batch : batches_) {
      try {
        batch->end();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  }

 private:
  std::vector<std::unique_ptr<ListBoxData::ChangeBatch>> batches_;
};

void addOnce(std::vector<std::string>& messages, std::string text) {
  if (std::find(messages.begin(), messages.end(), text) == messages.end()) messages.push_back(std::move(text));
}

}  // namespace

namespace {

// Gives each of the rows its image; returns the rows that hold one.
int32_t tagRowImages(ListBoxData& data, int32_t column, const std::vector<RowOffset>& rows,
                     ScrnGadgArchive& archive, BinaryReader& stream, std::vector<std::string>& messages) {
  int32_t images = 0;
  for (const RowOffset& r : rows) {
    const GadgetImageRead read = archive.imageAt(stream, r.offset);
    if (read.image) {
      data.setCellTag(r.row, column, read.image);
    } else if (read.error == GadgetImageError::TooFewPixels) {
      // Once per load, not once per row: a damaged archive may cut off
      // hundreds of rows.
      addOnce(messages, rgbSurfaceMessage(SurfaceResult::TooFewData, archive.whiteRule()));
    }
    if (read.image || gadgetImageOf(data.CellTag(r.row, column))) ++images;
  }
  return images;
}

}  // namespace

int32_t ReLoadScrnGadgPicts(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream, SmList list,
                            std::vector<std::string>& messages) {
  const std::optional<int32_t> column = gadgetOffsetColumn(list);
  if (!column) return 0;
  ListBoxData& data = doc.list(list);
  return tagRowImages(data, *column, rowOffsets(data, *column), archive, stream, messages);
}

ScrnGadgLoadReport loadScrnGadg(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream,
                                const std::string& path, const Settings& s) {
  ScrnGadgLoadReport report;
  const CheckedArchiveHeader header =
      checkArchiveHeader(stream, kGdgMagic, kMaxScrnGadgEntries, kScrnGadgLead, fileNameOfPath(path), report.messages);
  report.entryCount = header.count;
  if (!header.accepted || !checkArchiveIndexLength(stream, header.count, kGdgIndexEntrySize, kScrnGadgLead,
                                                    fileNameOfPath(path), report.messages)) {
    return report;
  }

  HeldCellNotices notices(doc);
  const std::vector<GdgEntryName> entries = readEntryNames(stream, header.count);
  archive.adopt(path, header.count);
  report.adopted = true;
  const std::vector<GdgRowMatch> matches = matchGdgEntries(doc, entries, s);
  applyGdgMatches(doc, entries, matches);
  report.rowsMatched = static_cast<int32_t>(matches.size());

  const std::vector<std::vector<RowOffset>> rows = decodeInFileOrder(doc, archive, stream);
  for (size_t i = 0; i < std::size(kDecodeOrder); ++i)
    if (const std::optional<int32_t> column = gadgetOffsetColumn(kDecodeOrder[i]))
      report.imagesDecoded +=
          tagRowImages(doc.list(kDecodeOrder[i]), *column, rows[i], archive, stream, report.messages);
  notices.release();
  for (SmList list : kCheckOrder) {
    const GdgCheckOutcome check = CheckDifferencesWidthHeightToGDG(doc.list(list), *gadgetSizeColumns(list), false);
    report.checks.emplace_back(list, check);
    // A list none of whose rows has a gadget image was not compared at all.
    doc.setGdgStatus(list, check.compared == 0 ? GdgStatus::NotCompared
                           : check.differs     ? GdgStatus::Differences
                                               : GdgStatus::NoDifferences);
  }
  return report;
}

}  // namespace torvek
