#include "gadgets/ScrnGadgLoad.h"

#include <algorithm>
#include <exception>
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

// The index entries that lie whole in the file; an entry the file ends in
// has no table offset to trust, so it matches nothing.
std::vector<GdgEntryName> readEntryNames(BinaryReader& stream, int32_t count) {
  const uint64_t length = stream.length();
  const uint64_t available = length > kArchiveHeaderSize ? length - kArchiveHeaderSize : 0;
  const uint64_t whole = std::min<uint64_t>(uint64_t(count), available / kGdgIndexEntrySize);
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

// Decodes every image the lists' rows name in the order of the file, so the
// reader moves forward through it and each read of the file serves many
// records and their pixels; the rows then take their images from the
// archive's cache.
void decodeInFileOrder(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream) {
  std::vector<uint32_t> offsets;
  for (SmList list : kDecodeOrder) {
    const std::optional<int32_t> column = gadgetOffsetColumn(list);
    if (!column) continue;
    const ListBoxData& data = doc.list(list);
    for (int32_t row = 0, count = data.ListCount(); row < count; ++row)
      if (const std::optional<uint32_t> offset = gadgetOffsetFromText(data.CellRef(row, *column)))
        offsets.push_back(*offset);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  for (uint32_t offset : offsets) archive.imageAt(stream, offset);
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

int32_t ReLoadScrnGadgPicts(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream, SmList list,
                            std::vector<std::string>& messages) {
  const std::optional<int32_t> column = gadgetOffsetColumn(list);
  if (!column) return 0;
  ListBoxData& data = doc.list(list);
  int32_t images = 0;
  const int32_t count = data.ListCount();
  for (int32_t row = 0; row < count; ++row) {
    const std::optional<uint32_t> offset = gadgetOffsetFromText(data.CellRef(row, *column));
    if (!offset) continue;
    const GadgetImageRead read = archive.imageAt(stream, *offset);
    if (read.image) {
      data.setCellTag(row, *column, read.image);
    } else if (read.error == GadgetImageError::TooFewPixels) {
      // Once per load, not once per row: a damaged archive may cut off
      // hundreds of rows.
      addOnce(messages, rgbSurfaceMessage(SurfaceResult::TooFewData, archive.whiteRule()));
    }
    if (gadgetImageOf(data.CellTag(row, *column))) ++images;
  }
  return images;
}

ScrnGadgLoadReport loadScrnGadg(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream,
                                const std::string& path, const Settings& s) {
  ScrnGadgLoadReport report;
  const CheckedArchiveHeader header =
      checkArchiveHeader(stream, kGdgMagic, kMaxScrnGadgEntries, "Loading ", fileNameOfPath(path), report.messages);
  report.entryCount = header.count;
  if (!header.accepted) return report;

  HeldCellNotices notices(doc);
  const std::vector<GdgEntryName> entries = readEntryNames(stream, header.count);
  archive.adopt(path, header.count);
  report.adopted = true;
  const std::vector<GdgRowMatch> matches = matchGdgEntries(doc, entries, s);
  applyGdgMatches(doc, entries, matches);
  report.rowsMatched = static_cast<int32_t>(matches.size());

  decodeInFileOrder(doc, archive, stream);
  for (SmList list : kDecodeOrder)
    report.imagesDecoded += ReLoadScrnGadgPicts(doc, archive, stream, list, report.messages);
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
