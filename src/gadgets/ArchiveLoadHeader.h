#pragma once
// The header test both archive loads of a StratMap window make before they
// take anything of an archive. An empty file and a file that ends inside the
// header are refused with their message; a wrong magic is reported and
// reading goes on; a count outside 1 to maxCount is refused with its
// message, and so is an index the file ends in. The messages begin with the load's lead (kScrnGadgLead or
// kCCImagesLead) and the file's name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BinaryStream.h"
#include "files/RegularFile.h"

namespace torvek {

inline constexpr const char* kScrnGadgLead = "Loading ";
inline constexpr const char* kCCImagesLead = "Loading (CCImages) ";

struct CheckedArchiveHeader {
  bool accepted = false;
  int32_t count = 0;  // as read, also when refused
};

// Reads from the start of stream (little-endian from then on); appends its
// messages.
CheckedArchiveHeader checkArchiveHeader(BinaryReader& stream, const char (&magic)[5], int32_t maxCount,
                                        const std::string& lead, const std::string& fileName,
                                        std::vector<std::string>& messages);

// Whether the file holds the whole index of count entries of entrySize
// bytes from offset 12. One it does not is refused with "... unexpected end
// of file in index: 3 entries expected, but 1 found.": its entries cannot
// be trusted to point into the file, and a load takes nothing of it.
bool checkArchiveIndexLength(const BinaryReader& stream, int32_t count, uint64_t entrySize, const std::string& lead,
                             const std::string& fileName, std::vector<std::string>& messages);

// Why a load cannot read the file at all: lead + name + ": " + the reason +
// ".", such as "Loading ScrnGadg.gdg: not a regular file but a FIFO."
std::string archiveFileMessage(const std::string& lead, const std::string& fileName, FileProblem problem);

// The archive at path opened for a load, or nothing and why in message. Only
// a regular file no larger than any archive is opened: a FIFO would block
// the window for good. An empty file is opened, and checkArchiveHeader says
// so.
std::unique_ptr<BinaryReader> openArchiveForLoad(const std::string& path, const std::string& lead,
                                                 std::string& message);

}  // namespace torvek
