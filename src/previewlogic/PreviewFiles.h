#pragma once
// Which files the gadget preview reads as a backdrop, or hands to its owner
// to load.

#include <string>

namespace torvek {

// A regular file that can be read. Folders are refused, and so are FIFOs and
// devices, on which a picture reader would wait for ever.
bool readableRegularFile(const std::string& path);

// A file the canvas takes when dropped: a PICT, TARGA, BMP, JPEG or PNG
// picture by its name (any file while the file-type set is not set up).
bool droppableBackdropFile(const std::string& path);

}  // namespace torvek
