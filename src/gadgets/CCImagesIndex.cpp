/*
 * Reads a CCImages.pix for a StratMap window. readCCImagesIndex uses the shared archive checks and
 * then takes every entry's name, turned from CP1252 into UTF-8. readCCImagesEntry reads one index
 * record for the backdrop and sorts what is wrong with it into an Error. It leaves the stream at
 * the pixels only when there is no error. The message functions build the texts the caller shows.
 */
#include "gadgets/CCImagesIndex.h"

#include <algorithm>

#include "archivetools/ArchiveHeader.h"
#include "gadgets/ArchiveLoadHeader.h"
#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/PixArchive.h"
#include "core/Cp1252.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// Computed in 64 bits: entry 2 lies at 12 + 48 × 2 = 108.
uint64_t entryPosition(int32_t index) { return kArchiveHeaderSize + kPixIndexEntrySize * uint64_t(index); }

}  // namespace

std::string ccImagesEntryMessage(const std::string& fileName, const std::string& entryName, const std::string& text) {
  return "Loading " + fileName + ", entry " + entryName + ": " + text;
}

std::string ccImagesMemoryMessage(const std::string& fileName) {
  return "Loading " + fileName + ": memory overflow when creating picture.";
}

std::string ccImagesIndexEndMessage(const std::string& fileName) {
  // Unlike the two messages above, this one begins with the CCImages lead.
  return kCCImagesLead + fileName + ": unexpected end of file in index.";
}

CCImagesIndexRead readCCImagesIndex(BinaryReader& stream, const std::string& fileName) {
  CCImagesIndexRead read;
  const CheckedArchiveHeader header =
      checkArchiveHeader(stream, kPixMagic, kMaxCCImagesEntries, kCCImagesLead, fileName, read.messages);
  // Copied even when the header or index is refused, so the count read is still reported.
  read.entryCount = header.count;
  // The index length is tested only after the header was accepted, because the count is not sound
  // before that.
  if (!header.accepted ||
      !checkArchiveIndexLength(stream, header.count, kPixIndexEntrySize, kCCImagesLead, fileName, read.messages)) {
    return read;
  }
  read.adopted = true;
  read.names.reserve(static_cast<size_t>(header.count));
  for (int32_t i = 0; i < header.count; ++i) {
    // Each record is sought afresh: only its name field, the first kArchiveNameSize bytes, is
    // read, and the rest of the record is skipped.
    stream.seek(entryPosition(i));
    read.names.push_back(cp1252ToUtf8(nameFromField(stream.readBytes(kArchiveNameSize))));
  }
  return read;
}

CCImagesEntryRead readCCImagesEntry(BinaryReader& stream, int32_t index) {
  CCImagesEntryRead read;
  // Set here as well, since an entry can be read without the index check having run on this
  // stream.
  stream.setByteOrder(ByteOrder::LittleEndian);
  const uint64_t length = stream.length();
  // An empty file or a negative index leaves the error at EmptyFile.
  if (length == 0 || index < 0) return read;
  const uint64_t at = entryPosition(index);
  // Set before the test, so the return just below carries EntryOutsideFile with an empty name.
  read.error = CCImagesEntryRead::Error::EntryOutsideFile;
  if (at >= length) return read;
  stream.seek(at);
  read.name = cp1252ToUtf8(nameFromField(stream.readBytes(kArchiveNameSize)));
  // A field the file holds only in part is no number: 0.
  auto field = [&stream]() -> int32_t {
    if (stream.remaining() < 4) {
      stream.seek(stream.length());
      return 0;
    }
    return stream.readI32();
  };
  read.width = field();
  read.height = field();
  field();  // the size, which nothing uses
  // Through uint32_t a negative field turns large, -1 becoming 4294967295, which the end-of-file
  // test then refuses in any smaller file.
  read.dataOffset = static_cast<uint32_t>(field());
  if (read.width < 1 || read.height < 1) {
    read.error = CCImagesEntryRead::Error::NoSize;
    return read;
  }
  if (read.dataOffset >= length) {
    read.error = CCImagesEntryRead::Error::PixelsOutsideFile;
    return read;
  }
  if (!pictureSizeAllowed(read.width, read.height)) {
    read.error = CCImagesEntryRead::Error::PictureTooLarge;
    return read;
  }
  // Two bytes per pixel: a 10 × 5 picture needs 100 bytes after dataOffset. The subtraction cannot
  // wrap, because dataOffset < length was checked above.
  if (uint64_t(read.width) * uint64_t(read.height) * 2 > length - read.dataOffset) {
    read.error = CCImagesEntryRead::Error::TooFewPixels;
    return read;
  }
  stream.seek(read.dataOffset);
  read.error = CCImagesEntryRead::Error::None;
  return read;
}

}  // namespace torvek
