/*
 * Keeps the loaded archive's path and a cache of reads keyed by table offset, so each offset is
 * read from the file at most once per adopted archive. rowImage tries the image already in the
 * cell tag first, then the cache, then a fresh read of the file, and puts any image it gets into
 * the tag.
 */
#include "gadgets/ScrnGadgArchive.h"

#include "archivetools/FolderListing.h"
#include "core/ListBoxData.h"
#include "gadgets/GadgetOffsetText.h"

namespace torvek {

ScrnGadgArchive::ScrnGadgArchive(GadgetImageDecoder decoder) : decoder_(std::move(decoder)) {}

void ScrnGadgArchive::adopt(std::string path, int32_t entryCount) {
  path_ = std::move(path);
  entryCount_ = entryCount;
  // A newly adopted archive drops every cached read, because its offsets name other places. A
  // negative entry count reserves nothing.
  images_.clear();
  images_.reserve(static_cast<size_t>(std::max(entryCount, 0)));
}

GadgetImageRead ScrnGadgArchive::imageAt(BinaryReader& stream, uint32_t tableOffset) {
  // Failed reads are cached as well, so a bad offset is not read again on every paint.
  if (const auto it = images_.find(tableOffset); it != images_.end()) return it->second;
  GadgetImageRead read = readGadgetImage(stream, tableOffset, whiteRule(), decoder_);
  images_.emplace(tableOffset, read);
  return read;
}

std::optional<GadgetImageRead> ScrnGadgArchive::cachedImage(uint32_t tableOffset) const {
  const auto it = images_.find(tableOffset);
  if (it == images_.end()) return std::nullopt;
  return it->second;
}

GadgetImagePtr ScrnGadgArchive::rowImage(ListBoxData& list, int32_t row, int32_t offsetColumn,
                                         GadgetImageError* readNow) {
  // readNow reports an error only when this call actually read the file. A hit in the tag or the
  // cache, including a cached failure, leaves it None.
  if (readNow) *readNow = GadgetImageError::None;
  if (GadgetImagePtr held = gadgetImagePtrOf(list.CellTag(row, offsetColumn))) return held;
  if (!loaded()) return nullptr;
  const std::optional<uint32_t> offset = gadgetOffsetFromText(list.CellRef(row, offsetColumn));
  if (!offset) return nullptr;
  std::optional<GadgetImageRead> read = cachedImage(*offset);
  if (!read) {
    // Only a regular file (openFile judges what it opened): a FIFO put in
    // the archive's place must not block the painting.
    std::unique_ptr<BinaryReader> stream = BinaryReader::openFile(path_);
    if (!stream) return nullptr;
    read = imageAt(*stream, *offset);
    if (readNow) *readNow = read->error;
  }
  // Once the cell is tagged, the next call returns at the tag check without parsing the offset
  // text.
  if (read->image) list.setCellTag(row, offsetColumn, read->image);
  return read->image;
}

}  // namespace torvek
