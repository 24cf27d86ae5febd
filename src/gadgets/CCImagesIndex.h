#pragma once
// What a StratMap window reads of a CCImages.pix: the index, whose entry
// names become the choices of the preview's background menus, and one
// entry's record when it is chosen as the backdrop. Readers only: the
// messages come back as texts for the command routine
// (gadgets/ui/StratMapGadgetsBackdrop.cpp) to show.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

// Most entries a CCImages.pix may have here (the extraction tool takes more).
inline constexpr int32_t kMaxCCImagesEntries = 500;

struct CCImagesIndexRead {
  // Header, count and index sound: the window takes path, count and names.
  bool adopted = false;
  std::vector<std::string> messages;
  int32_t entryCount = 0;          // as read (also a refused one)
  std::vector<std::string> names;  // UTF-8, entryCount of them when adopted
};

// LoadCCImages's reading of the index. fileName (no folder) names the file in
// the messages. An index the file ends in is told and refused.
CCImagesIndexRead readCCImagesIndex(BinaryReader& stream, const std::string& fileName);

// One entry read for the backdrop (LoadBackgroundScreen before decoding).
struct CCImagesEntryRead {
  enum class Error : uint8_t {
    None,               // width x height pixels at dataOffset, all in the file
    EmptyFile,          // nothing to read: the backdrop and title stay
    EntryOutsideFile,   // the index record lies beyond the end: the title loses its suffix
    NoSize,             // width or height below 1: the title shows the name
    PixelsOutsideFile,  // the data offset at or past the end: the title shows the name
    PictureTooLarge,    // no picture of that size can be made: message
    TooFewPixels,       // fewer than width * height * 2 bytes: the decoder's message
  };
  Error error = Error::EmptyFile;
  std::string name;  // UTF-8, "" when the record lies beyond the end
  int32_t width = 0;
  int32_t height = 0;
  uint64_t dataOffset = 0;
};

// Reads entry index's record (12 + 48 x index) and checks, in 64 bits, that
// its picture can be made and that its pixels lie in the file. The stream is
// left at the pixels when the error is None.
CCImagesEntryRead readCCImagesEntry(BinaryReader& stream, int32_t index);

// A message about entry entryName of the archive fileName (without
// folder): "Loading CCImages.pix, entry BACK05: " before text.
std::string ccImagesEntryMessage(const std::string& fileName, const std::string& entryName, const std::string& text);
// The message of a backdrop too large to make; fileName without folder.
std::string ccImagesMemoryMessage(const std::string& fileName);
// The message of a backdrop whose index record lies beyond the end of the
// file: "Loading (CCImages) CCImages.pix: unexpected end of file in index."
std::string ccImagesIndexEndMessage(const std::string& fileName);

}  // namespace torvek
