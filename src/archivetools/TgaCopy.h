#pragma once
// Taking a scanned TGA file's pixels into an archive being built.

#include <string>

#include "archivetools/PixelCopy.h"
#include "archivetools/TgaFile.h"
#include "core/SafeSave.h"

namespace torvek {

// Reopens the file, checks that its header is still the one the scan
// measured and that it still holds all the pixels, and writes exactly
// scan.header.pixelBytes() bytes to out, top row first. False when the file
// changed or vanished since the scan, or out failed (see out.ok()).
bool copyTgaPixels(const std::string& path, const TgaScan& scan, PixelCopier& copier, SafeSave& out);

// "file X cannot be read. Operation stopped." or the too-short text, for a
// scan whose result is Unreadable or TooShort; name is the file's name as
// the message shows it.
std::string tgaProblemText(const std::string& name, const TgaScan& scan);

}  // namespace torvek
