#pragma once
// Decoding old Macintosh PICT pictures, in the PICT decoder program only.
// The decoding is ImageMagick's (the one PICT decoder on Linux), held on a
// short lead: ImageMagick reads only PICT here, never guessing the format
// from the bytes (so a file cannot reach its other coders, such as MVG,
// MSL, URL or EPHEMERAL), loads no other coder, runs no helper program,
// reads only from memory, and works within limits of size and memory set
// before its first read. Where ImageMagick cannot be held so, no PICT file
// is read at all.
//
// ImageMagick reads the file as the opcode walk hands it over
// (pictures/PictOpcodes.h): narrow rows unpacked, large pixel maps in bands.
//
// A picture is given only when ImageMagick read all of it: a file that ends
// before its end-of-picture opcode (pictures/PictOpcodes.h) is refused before
// ImageMagick sees it, and a read that reports any error or warning (a
// damaged opcode, QuickTime JPEG data the JPEG coder may not decode here) is
// refused, since ImageMagick leaves what it could not decode black.
//
// Only the colour is taken: QuickDraw drew PICT pictures opaque, and old
// programs left the unused fourth byte of a pixel at 0, which is no alpha.

#include <cstdint>
#include <span>

#include "pictures/PictFrame.h"

namespace torvek {

// A whole PICT file held in memory. Safe to call from any thread.
PictPicture decodePictPicture(std::span<const unsigned char> bytes);

// The verdict that needs no decoding (NotPict, FileTooLong, TooLarge, Unavailable,
// CutShort), or Ok when ImageMagick must decode the file to tell. Sets
// ImageMagick up.
DecoderStatus pictVerdictBeforeDecoding(std::span<const unsigned char> bytes);

// How ImageMagick was set up for reading PICT, as ImageMagick reports it
// back: its limits (a system policy may have lowered them further) and
// whether it refuses what it must refuse.
struct PictReaderSafety {
  bool policyInstalled = false;
  uint64_t widthLimit = 0;
  uint64_t heightLimit = 0;
  uint64_t areaLimit = 0;
  uint64_t memoryLimit = 0;
  uint64_t mapLimit = 0;
  uint64_t diskLimit = 0;
  uint64_t threadLimit = 0;
  bool readsPict = false;
  bool refusesOtherCoders = false;     // reading and writing
  bool refusesOtherModules = false;
  bool refusesDelegates = false;       // helper programs
  bool refusesIndirectPaths = false;   // "@file" names
  bool usable() const;
};
const PictReaderSafety& pictReaderSafety();

}  // namespace torvek
