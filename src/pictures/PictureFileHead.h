#pragma once
// What the editor judges of a picture file of a format Qt reads (PNG, JPEG,
// BMP, GIF, ...) before it is decoded, from the file already opened and
// judged, within the program's limits: its first kPictureHeadBytes bytes
// tell the format and, in most files, the picture's size, and no more of
// it is read, however its head was made. A size over the limits is refused
// before anything is decoded, and a file longer than a picture of its
// format and size can be (or, where its head tells no size, than the
// largest picture of its format) is refused before it is read
// (PictureLimits.h). A file whose head tells no size goes to the picture
// decoder, which finds the size itself (a JPEG's frame after much
// application data) or tells the file damaged; one of a format without a
// mark of its own is then taken for a file of another kind. Only the
// format's own header fields are read here (PictureHead.h), nothing is
// inflated or decoded: the picture decoder program decodes the rest
// (pictures/ui/PictureRead.h), so that no file keeps the editor busy.

#include <cstdint>
#include <functional>
#include <string>

#include "files/RegularFile.h"

namespace torvek {

struct PictureHeadJudgement {
  // The format of the bytes, as Qt names it ("png", "jpeg"), found by what
  // they hold and failing that by the name; empty when they are in none.
  std::string format;
  // Whether the bytes bear the format's own mark (pictureFormatSigned).
  bool marked = false;
  // Whether they are of the format beyond doubt (pictureHeadConclusive: its
  // mark, or a whole header of a format without one), so that a file that
  // gives no picture is a damaged file of the format, not a file of
  // another kind.
  bool known = false;
  // Why the file is refused before it is decoded, in ReadPicture's words
  // and naming the file (its size, its length); empty when it is to be
  // decoded or is in no format Qt reads.
  std::string refusal;
};

// Reads the file's first bytes (never more than its length) into head;
// false when the read fails.
using PictureHeadRead = std::function<bool(uint64_t bytes, std::string& head)>;

// The judgement of a file of fileSize bytes whose head read gives. name is
// what the messages call the file. namedFormat is the format its name names
// (formatNamedBy), or the one named for a picture another program handed
// over as bytes, tried when the bytes show none.
PictureHeadJudgement judgePictureHead(uint64_t fileSize, const PictureHeadRead& read, const std::string& name,
                                      const std::string& namedFormat);
// The same of an opened file.
PictureHeadJudgement judgePictureFile(RegularFile& file, const std::string& name, const std::string& namedFormat);

// The format a file's name names: its extension, in small letters ("png");
// empty when it has none.
std::string formatNamedBy(const std::string& name);

}  // namespace torvek
