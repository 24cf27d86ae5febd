/*
 * Checks an archive before a StratMap load takes anything of it. openArchiveForLoad opens the file
 * once and returns nothing, with a message, when openFile reports a problem or the file is longer
 * than kMostArchiveBytes. checkArchiveHeader then reads the header from that stream and judges its
 * magic and count. checkArchiveIndexLength tests that the index of that many entries fits in the
 * file. Each check adds its message, begun with the load's lead and the file's name, and a load
 * goes on only while they accept.
 */
#include "gadgets/ArchiveLoadHeader.h"

#include "archivetools/ArchiveHeader.h"
#include "archivetools/FolderListing.h"
#include "archivetools/ProblemSentences.h"
#include "core/Cp1252.h"

namespace torvek {

CheckedArchiveHeader checkArchiveHeader(BinaryReader& stream, const char (&magic)[5], int32_t maxCount,
                                        const std::string& lead, const std::string& fileName,
                                        std::vector<std::string>& messages) {
  CheckedArchiveHeader checked;
  // Set before the first read so the count is read little-endian; the caller's later reads keep
  // this order.
  stream.setByteOrder(ByteOrder::LittleEndian);
  // An empty file is refused before any read, with accepted false and count 0.
  if (stream.length() == 0) {
    messages.push_back(archiveFileMessage(lead, fileName, FileProblem::Empty));
    return checked;
  }
  const ArchiveHeader header = readArchiveHeader(stream);
  // A wrong magic only adds a message: reading goes on, and a sound count still accepts the
  // archive.
  if (header.magic != magic) {
    messages.push_back(lead + fileName + ": file format may be wrong, header found: " + bytesForMessage(header.magic));
  }
  // The count was not read in full, so checked.count stays 0.
  if (!header.complete) {
    // The words of the extraction tools for the same file.
    messages.push_back(lead + fileName + ": unexpected end of file in header.");
    return checked;
  }
  // Kept before the range test, so a refused count still reaches the caller (readCCImagesIndex
  // reports it as entryCount).
  checked.count = header.count;
  // With maxCount 500, a count of 0 or 501 is refused; 1 to 500 passes.
  if (header.count < 1 || header.count > maxCount) {
    messages.push_back(lead + fileName + ": out of bounds: can handle only " + std::to_string(maxCount) +
                       " entries max.");
    return checked;
  }
  checked.accepted = true;
  return checked;
}

bool checkArchiveIndexLength(const BinaryReader& stream, int32_t count, uint64_t entrySize, const std::string& lead,
                             const std::string& fileName, std::vector<std::string>& messages) {
  const uint64_t length = stream.length();
  // Whole entries that fit after the 12-byte header: a file of 80 bytes with 48-byte entries has
  // room 1, so a count of 3 gives "3 entries expected, but 1 found." A file no longer than the
  // header has room 0.
  const uint64_t room = length > kArchiveHeaderSize ? (length - kArchiveHeaderSize) / entrySize : 0;
  // A count below 1 passes here: checkArchiveHeader already refuses it.
  if (count < 1 || room >= uint64_t(count)) return true;
  messages.push_back(lead + fileName + ": unexpected end of file in index: " + std::to_string(count) +
                     " entries expected, but " + std::to_string(room) + " found.");
  return false;
}

std::unique_ptr<BinaryReader> openArchiveForLoad(const std::string& path, const std::string& lead,
                                                 std::string& message) {
  // Opened once and judged as opened, so nothing put in the file's place
  // after a check is read.
  FileProblem problem = FileProblem::None;
  std::unique_ptr<BinaryReader> stream = BinaryReader::openFile(path, &problem);
  if (stream && stream->length() > kMostArchiveBytes) problem = FileProblem::TooLarge;
  if (stream && problem == FileProblem::None) return stream;
  // A failed open that named no reason still gets one, so the message always states why.
  if (problem == FileProblem::None) problem = FileProblem::Unreadable;
  message = archiveFileMessage(lead, fileNameOfPath(path), problem);
  return nullptr;
}

std::string archiveFileMessage(const std::string& lead, const std::string& fileName, FileProblem problem) {
  return lead + fileProblemSentence(fileName, problem);
}

}  // namespace torvek
