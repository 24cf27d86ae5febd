#pragma once
// Whether a PICT file holds its whole picture. A PICT picture is a list of
// opcodes that ends with the end-of-picture opcode (FFh in version 1, 00FFh
// in version 2). ImageMagick draws the opcodes until that one or until the
// file runs out, and says nothing when the file ends between two opcodes:
// what was drawn so far, black wherever nothing was, would pass for the
// whole picture. So the decoder first walks the opcodes, each sized as
// ImageMagick's PICT reader sizes it (its quirks included, so that both
// walks meet the same bytes), and refuses a file whose walk runs out.

#include <cstdint>
#include <span>
#include <string>

namespace torvek {

enum class PictEnd : uint8_t {
  Reached,     // the end-of-picture opcode stands within the file
  CutShort,    // the file ends before it
  Unreadable,  // before it stands something ImageMagick refuses too (a bad rectangle, pixel map, pattern or row)
};

// The walk over a whole PICT file, from its 512-byte header on. Bounded by
// the file's length: every opcode costs at least one byte, and the file is
// walked twice at most.
//
// Rows under 8 bytes are walked as the format stores them, unpacked. Only
// where that reading cannot be the file (it does not lead to the end opcode,
// or only past what no writer writes: a reserved opcode, or a colour index
// past its colour table) are they walked packed with a count byte each, as
// ImageMagick's own writer stores them all the same (where every row unpacks
// to exactly its length); that reading is taken when it makes more sense of
// the file.
// ImageMagick reads such rows unpacked, and a direct-colour row by a length
// of its own (3 bytes a pixel, 4 with alpha); so for a whole file (Reached)
// forImageMagick, when given, is filled with the bytes ImageMagick is to
// read instead: such rows written out as it reads them, and pixel maps of
// more than kPictBandPixels pixels split into bands of rows
// (pictures/PictFrame.h). It is left empty when the file itself will do.
PictEnd walkPictOpcodes(std::span<const unsigned char> bytes, std::string* forImageMagick = nullptr);

}  // namespace torvek
