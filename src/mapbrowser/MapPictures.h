#pragma once
// The map pictures as displayable pictures, and the small preview of the
// selected map under the installation list.

#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace torvek {

// Reads the map picture at path (".OVM", ".MMM"; extension is the kind read,
// such as ".OVM": only ".BGM" has its magic tested). When the file's map
// type is not expectedType, the user is asked which one to read with; the
// answer is left in gAskForMapType. Every failure but an empty path, a
// cancelled question or a file that cannot be opened is told through the
// dialog seam, with the file's name and the reason (a file that cannot be
// read, a size over a limit, too few pixels); the result is then nullptr,
// so the caller keeps what it showed. The picture's transparency is off.
platform::PicturePtr LoadCCMapGraphicsFile(const std::string& path, int32_t expectedType,
                                           const std::string& extension);

// Shows the map's ".MMM" picture (folderPath/mapName.MMM, the extension and
// name in any letter case), shrunk to fit and
// centred, as the backdrop of canvas; clears the backdrop when the map has
// no readable preview.
void LoadMMM(platform::Canvas& canvas, const std::string& folderPath, const std::string& mapName);

}  // namespace torvek
